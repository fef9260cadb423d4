#include "restart/search/RelauncherAnswer.h"

#include <cctype>

namespace boomerun {

std::string versionAnswerRefusal(const std::string& answer, int major)
{
    const std::string expected = "Boomerun " + std::to_string(major);
    const std::string line = answer.substr(0, answer.find('\n'));
    const std::string prefix = "Boomerun ";
    std::size_t digits = prefix.size();
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
        ++digits;
    const bool versionFollows = digits == line.size() || line[digits] == '.';
    if (line.compare(0, prefix.size(), prefix) == 0 && digits > prefix.size() && versionFollows &&
        line.substr(prefix.size(), digits - prefix.size()) == std::to_string(major))
        return {};
    if (line.empty())
        return "gives no answer to --version, where Boomerun answers \"" + expected + ".x.y\"";
    const std::size_t shownLength = 60;
    return "answers --version with \"" + line.substr(0, shownLength) + (line.size() > shownLength ? "..." : "")
        + "\", where this library needs \"" + expected + ".x.y\"";
}

}  // namespace boomerun

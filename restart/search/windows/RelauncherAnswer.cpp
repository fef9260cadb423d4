#include "restart/search/RelauncherAnswer.h"

namespace boomerun {

std::string relauncherRefusal(const std::string&)
{
    return {};
}

}  // namespace boomerun

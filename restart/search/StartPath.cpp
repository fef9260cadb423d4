#include "restart/search/StartPath.h"

#include <algorithm>

namespace boomerun {

namespace {

std::string joined(const std::string& directory, const std::string& name)
{
    return !directory.empty() && directory.back() == '/' ? directory + name : directory + '/' + name;
}

std::string absoluteFrom(const std::string& startDirectory, const std::string& path)
{
    return !path.empty() && path.front() == '/' ? path : joined(startDirectory, path);
}

}  // namespace

std::string startedProgramPath(const std::string& firstArgument, const std::string& startDirectory,
                               const std::string& pathVariable, const std::string& runningFilePath,
                               const RunningFileTest& leadsToRunningFile)
{
    if (!firstArgument.empty() && !startDirectory.empty()) {
        if (firstArgument.find('/') != std::string::npos) {
            const std::string started = absoluteFrom(startDirectory, firstArgument);
            if (leadsToRunningFile(started))
                return started;
        } else {
            std::size_t start = 0;
            while (start <= pathVariable.size()) {
                const std::size_t end = std::min(pathVariable.find(':', start), pathVariable.size());
                const std::string entry = pathVariable.substr(start, end - start);
                const std::string found = joined(absoluteFrom(startDirectory, entry.empty() ? "." : entry), firstArgument);
                if (leadsToRunningFile(found))
                    return found;
                start = end + 1;
            }
        }
    }
    return !runningFilePath.empty() && leadsToRunningFile(runningFilePath) ? runningFilePath : std::string();
}

bool runsFromAppImage(const std::string& runningFilePath, const std::string& appDirectory)
{
    if (appDirectory.empty() || appDirectory.front() != '/')
        return false;
    const std::string mount = appDirectory.back() == '/' ? appDirectory : appDirectory + '/';
    return mount.size() > 1 && runningFilePath.compare(0, mount.size(), mount) == 0;
}

}  // namespace boomerun

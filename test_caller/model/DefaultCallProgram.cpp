/*
 * Derives the default program to call from this program's own path: /opt/b/Boomprobe gives
 * /opt/b/Boomerun.
 */
#include "test_caller/model/DefaultCallProgram.h"

#include "common/paths/PathSyntax.h"

#include <algorithm>

namespace test_caller {

std::string defaultCallProgram(const std::string& ownPath)
{
    // With no separator found, base() is the start of the path, so the result is the bare file
    // name.
    const auto afterLastSeparator = std::find_if(ownPath.rbegin(), ownPath.rend(), common::isPathSeparator).base();
    return std::string(ownPath.begin(), afterLastSeparator) + "Boomerun" + executableSuffix();
}

}  // namespace test_caller

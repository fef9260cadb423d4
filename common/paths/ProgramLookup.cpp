#include "common/paths/ProgramLookup.h"

#include "common/paths/AbsolutePath.h"
#include "common/paths/FileExists.h"

namespace common {

ProgramLookup lookUpProgram(const std::string& program)
{
    ProgramLookup lookup{ProgramFinding::notFound, absolutePath(program)};
    if (lookup.fullPath.size() > longestPath()) {
        // The program as written may still be reached from here: then it is
        // the full path, not the file, that fails.
        if (fileExists(program))
            lookup.finding = ProgramFinding::fullPathTooLong;
    } else if (fileExists(lookup.fullPath)) {
        lookup.finding = ProgramFinding::found;
    }
    return lookup;
}

}  // namespace common

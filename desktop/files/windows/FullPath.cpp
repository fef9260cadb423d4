#include "desktop/files/FullPath.h"

#include "common/paths/AbsolutePath.h"

namespace desktop {

// The system's full form: relative to the current directory, or to the
// drive's own current directory for a name like "D:tools".
std::string fullPath(const std::string& path)
{
    return common::absolutePath(path);
}

}  // namespace desktop

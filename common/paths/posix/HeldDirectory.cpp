#include "common/paths/HeldDirectory.h"

#include <fcntl.h>
#include <unistd.h>

namespace common {

HeldDirectory::HeldDirectory(const std::string& path) : path_(path)
{
    if (path.find('\0') != std::string::npos)
        return;
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    held_ = descriptor_ >= 0;
}

void HeldDirectory::release()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    held_ = false;
}

}  // namespace common

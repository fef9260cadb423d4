#include "CurrentDirectoryGuard.h"

#include <filesystem>

namespace testing_support {

std::string currentDirectoryNow()
{
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

CurrentDirectoryGuard::CurrentDirectoryGuard() : saved_(currentDirectoryNow())
{
}

CurrentDirectoryGuard::~CurrentDirectoryGuard()
{
    std::error_code error;
    if (!saved_.empty())
        std::filesystem::current_path(saved_, error);
}

}  // namespace testing_support

/*
 * Claims a randomly named directory for one object's lifetime and builds test fixtures below it.
 * The makers pass their relative name through file() and return the full path for the test to use.
 * The destructor opens up the directories again and removes the tree, ignoring errors.
 */
#include "TempDirectory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace testing_support {

TempDirectory::TempDirectory()
{
    std::random_device entropy;
    // The seed alone does not make names unique: two processes that draw the same one try the same
    // names, and the one that comes second moves on to its next number.
    std::mt19937_64 random(entropy());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = fs::temp_directory_path() / ("boomerun-test-" + std::to_string(random()));
        // create_directory is false when the name is taken, so no two tests share one.
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDirectory::~TempDirectory()
{
    // The calls that take this variable report through it instead of throwing, which a destructor
    // must not do.
    std::error_code ignored;
    // Restore access first so that fixtures made unreadable can be removed.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The iterator goes into a directory when it is incremented, so access added here comes in
        // time for it to enter.
        if (it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::string TempDirectory::file(const std::string& relative) const
{
#ifdef _WIN32
    // The system's own separators, as the lists and dialogs build paths.
    std::string native = relative;
    std::replace(native.begin(), native.end(), '/', '\\');
    return path_ + "\\" + native;
#else
    return path_ + "/" + relative;
#endif
}

std::string TempDirectory::writeFile(const std::string& relative, const std::string& content) const
{
    const std::string target = file(relative);
    fs::create_directories(fs::path(target).parent_path());
    // Binary mode keeps newlines as given on Windows too. The unnamed stream closes at the end of
    // the statement, so the content is written out before the path is returned.
    std::ofstream(target, std::ios::binary) << content;
    return target;
}

std::string TempDirectory::makeDirectory(const std::string& relative) const
{
    const std::string target = file(relative);
    fs::create_directories(target);
    return target;
}

std::string TempDirectory::installProgram(const std::string& source, const std::string& relative) const
{
    const std::string target = file(relative);
    fs::create_directories(fs::path(target).parent_path());
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    // Replaces the mode copied from the source; on POSIX systems the result is 0750.
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    return target;
}

#ifdef _WIN32
namespace {

// Call it directly after the failed call, because it reads the thread's last error, which later
// calls may overwrite.
[[noreturn]] void refused(const char* what, const std::string& target)
{
    throw std::runtime_error(std::string(what) + " failed for " + target + " (error "
                             + std::to_string(::GetLastError()) + ")");
}

}  // namespace

std::string TempDirectory::makeFileWithAttributes(const std::string& relative, unsigned long attributes) const
{
    const std::string target = file(relative);
    // CREATE_NEW fails for a name that exists, so the attributes are given to a new file and not
    // ignored for an old one.
    const HANDLE handle = ::CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        refused("CreateFileA", target);
    ::CloseHandle(handle);
    return target;
}

std::string TempDirectory::makeDirectoryWithAttributes(const std::string& relative, unsigned long attributes) const
{
    const std::string target = file(relative);
    if (!::CreateDirectoryA(target.c_str(), nullptr))
        refused("CreateDirectoryA", target);
    // CreateDirectoryA takes no attributes, so they need a second step; 0 leaves those the system
    // gave.
    if (attributes != 0)
        setAttributes(relative, attributes);
    return target;
}

void TempDirectory::setAttributes(const std::string& relative, unsigned long attributes) const
{
    const std::string target = file(relative);
    if (!::SetFileAttributesA(target.c_str(), attributes))
        refused("SetFileAttributesA", target);
}
#endif

}  // namespace testing_support

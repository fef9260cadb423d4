/*
 * Builds a chain of directories by making one and stepping into it, so that each call gets just a
 * short relative name. The destructor walks the recorded names backwards, and a descriptor opened
 * at the start leads back. The current directory belongs to the whole process, so other threads
 * must not rely on it meanwhile.
 */
#include "DeepCurrentDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

// Names of this length, each one more level.
constexpr std::size_t levelNameLength = 200;

// Call it only with a level made here as current directory, or another directory loses its files.
void removeFilesInCurrentDirectory()
{
    DIR* current = ::opendir(".");
    if (current == nullptr)
        return;
    while (const dirent* entry = ::readdir(current)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            ::unlink(name.c_str());
    }
    ::closedir(current);
}

}  // namespace

DeepCurrentDirectory::DeepCurrentDirectory(const std::string& parent, std::size_t longerThan)
    : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (previous_ < 0 || ::chdir(parent.c_str()) != 0)
        return;
    std::size_t length = parent.size();
    // Each level adds 201 bytes with its slash: a parent of 10 bytes and a limit of 4096 take 21
    // levels, 4231 bytes.
    while (length <= longerThan) {
        std::string name(levelNameLength, 'd');
        name.back() = static_cast<char>('a' + levels_.size() % 26);
        if (::mkdir(name.c_str(), 0700) != 0)
            return;
        // Not recorded, as the destructor steps up once for each recorded level.
        if (::chdir(name.c_str()) != 0) {
            ::rmdir(name.c_str());
            return;
        }
        levels_.push_back(name);
        length += 1 + name.size();
    }
    entered_ = true;
}

DeepCurrentDirectory::~DeepCurrentDirectory()
{
    // The innermost level made is current; each is removed from the one above.
    if (!levels_.empty())
        removeFilesInCurrentDirectory();
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
        if (::chdir("..") != 0)
            break;
        ::rmdir(level->c_str());
    }
    if (previous_ >= 0) {
        // The tests after this one rely on their current directory.
        if (::fchdir(previous_) != 0) {
            std::fputs("DeepCurrentDirectory: could not return to the earlier current directory\n", stderr);
            std::abort();
        }
        ::close(previous_);
    }
}

}  // namespace testing_support

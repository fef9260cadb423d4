#include "common/paths/FileReplace.h"

#include <windows.h>

#include <random>

namespace common {

namespace {

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

bool writeAll(HANDLE file, const std::string& content)
{
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file, next, chunk, &written, nullptr) || written == 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

}  // namespace

bool replaceFile(const HeldDirectory& held, const std::string& name, const std::string& content)
{
    const std::string& directory = held.path();
    if (!held.held() || name.empty() || name.find_first_of("/\\:") != std::string::npos
        || name.find('\0') != std::string::npos || name == "." || name == "..")
        return false;
    const DWORD folder = ::GetFileAttributesA(directory.c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || !(folder & FILE_ATTRIBUTE_DIRECTORY))
        return false;

    const std::string base = directory + "\\";
    const std::string target = base + name;
    const DWORD existing = ::GetFileAttributesA(target.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES) {
        // A link by the name is replaced; a directory or a read-only file is not.
        const bool link = (existing & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (!link && ((existing & FILE_ATTRIBUTE_DIRECTORY) || (existing & FILE_ATTRIBUTE_READONLY)))
            return false;
    }

    std::random_device entropy;
    std::mt19937_64 random(entropy());
    std::string temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = base + "~" + name + "." + std::to_string(random() % 1000000000000ULL) + ".tmp";
        created = ::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (created == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    Handle file(created);
    if (file.get() == INVALID_HANDLE_VALUE)
        return false;
    bool written = writeAll(file.get(), content) && ::FlushFileBuffers(file.get());
    written = file.close() && written;
    if (!written
        || !::MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace common

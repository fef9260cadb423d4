#pragma once

#include <string>

namespace testing_support {

// A fresh directory under the system's temporary folder, removed with all its
// contents when the object goes away.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }

    // path() + "/" + relative; on Windows with backslashes throughout
    std::string file(const std::string& relative) const;

    // Creates a file (and its missing directories) holding the given text.
    std::string writeFile(const std::string& relative, const std::string& content = {}) const;
    std::string makeDirectory(const std::string& relative) const;

    // Copies a program into the directory under the given name, executable.
    std::string installProgram(const std::string& source, const std::string& relative) const;

#ifdef _WIN32
    // Made with the system's 8-bit calls, so that a name outside ASCII is the
    // code page's byte, as the lists read names (the standard library would
    // take it as UTF-8), with these file attributes (FILE_ATTRIBUTE_HIDDEN and
    // the like) in place of the usual ones. Each throws when the system
    // refuses.
    std::string makeFileWithAttributes(const std::string& relative, unsigned long attributes = 0) const;
    std::string makeDirectoryWithAttributes(const std::string& relative, unsigned long attributes = 0) const;
    void setAttributes(const std::string& relative, unsigned long attributes) const;
#endif

private:
    std::string path_;
};

}  // namespace testing_support

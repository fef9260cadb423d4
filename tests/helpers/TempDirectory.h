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

private:
    std::string path_;
};

}  // namespace testing_support

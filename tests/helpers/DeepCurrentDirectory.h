#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testing_support {

// While it lives, the current directory is one nested under the parent so
// deep that its full path is longer than the given number of bytes (beyond
// the system's path limit, for instance). No file call takes such a path
// whole, so it is made, and removed with the files written in it, one level
// at a time from the level above. The earlier current directory comes back.
class DeepCurrentDirectory {
public:
    DeepCurrentDirectory(const std::string& parent, std::size_t longerThan);
    ~DeepCurrentDirectory();
    DeepCurrentDirectory(const DeepCurrentDirectory&) = delete;
    DeepCurrentDirectory& operator=(const DeepCurrentDirectory&) = delete;

    // Whether the directory was made and is current.
    bool entered() const { return entered_; }

private:
    int previous_ = -1;
    std::vector<std::string> levels_;
    bool entered_ = false;
};

}  // namespace testing_support

#pragma once

#include <string>
#include <utility>

namespace common {

// A directory taken hold of at one moment, so that what is later done in it
// reaches that same directory even when its path has since been renamed or
// swapped for a symbolic link. Linux holds the directory open. Windows keeps
// the path only, and reaches whatever the path names when it is used: a
// directory there cannot be swapped while a program has a file open in it,
// and nothing simpler holds it.
class HeldDirectory {
public:
    // Holds nothing.
    HeldDirectory() = default;
    // Takes hold of the directory the path names now, by its raw 8-bit text.
    explicit HeldDirectory(const std::string& path);
    ~HeldDirectory() { release(); }

    HeldDirectory(HeldDirectory&& other) noexcept
        : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)),
          held_(std::exchange(other.held_, false))
    {
    }
    HeldDirectory& operator=(HeldDirectory&& other) noexcept
    {
        if (this != &other) {
            release();
            path_ = std::move(other.path_);
            descriptor_ = std::exchange(other.descriptor_, -1);
            held_ = std::exchange(other.held_, false);
        }
        return *this;
    }
    HeldDirectory(const HeldDirectory&) = delete;
    HeldDirectory& operator=(const HeldDirectory&) = delete;

    // False when the path named no directory that could be opened.
    bool held() const { return held_; }
    // The path it was taken by.
    const std::string& path() const { return path_; }
    // Linux: the directory's open descriptor, -1 when none is held. Windows: -1.
    int descriptor() const { return descriptor_; }

private:
    void release();

    std::string path_;
    int descriptor_ = -1;
    bool held_ = false;
};

}  // namespace common

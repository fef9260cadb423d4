#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The bytes of an icon-theme.cache as gtk-update-icon-cache lays it out: a
// header, a hash table of icon names chained per bucket, each name with the
// folders that hold it, and the list of folders.
struct IconCacheBytes {
    std::vector<std::string> folders;
    // Each icon's name with the indexes of its folders.
    std::vector<std::pair<std::string, std::vector<int>>> icons;
    int buckets = 7;
    int majorVersion = 1;

    std::vector<unsigned char> bytes() const;
    // Writes them to path.
    void write(const std::string& path) const;
};

}  // namespace testing_support

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// A theme folder's icon-theme.cache (the index gtk-update-icon-cache writes),
// read as Qt's icon loader reads it: the loader trusts the cache only when it
// is not older than the theme folder or any folder it lists, and then looks
// for an icon only in the folders the cache names for it. So where the cache
// is current and does not list a name, the loader finds no icon of that name
// in this theme folder.
class IconThemeCacheFile {
public:
    // Reads themeFolder/icon-theme.cache. Only a regular file is read: a
    // pipe in its place would hold the reader up.
    explicit IconThemeCacheFile(const std::string& themeFolder);
    // The same from the file's bytes, with the folders' ages decided already.
    IconThemeCacheFile(std::vector<unsigned char> bytes, bool current);

    // Present, current and well formed, so that the loader trusts it.
    bool trusted() const { return trusted_; }

    // Whether the cache names any folder for the icon; nothing when the cache
    // is not trusted or turns out malformed on the way (the loader then looks
    // in every folder).
    std::optional<bool> lists(std::string_view iconName) const;

    // The loader's hash of an icon name.
    static std::uint32_t nameHash(std::string_view iconName);

private:
    std::optional<std::uint32_t> read32(std::uint64_t offset) const;
    std::optional<std::uint16_t> read16(std::uint64_t offset) const;
    std::vector<std::string> listedFolders() const;
    bool wellFormedHeader() const;

    std::vector<unsigned char> bytes_;
    bool trusted_ = false;
};

}  // namespace desktop

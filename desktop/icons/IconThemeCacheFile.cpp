/*
 * Reads a theme folder's icon-theme.cache and tells whether it lists an icon name. The
 * constructors take in the bytes and set trusted_ after the checks on dates and header; without it
 * lists() gives no answer, which means unknown, not absent. A look-up hashes the name, picks a
 * bucket and follows a chain of entries by their offsets. Those offsets come from the file, so
 * read16 and read32 refuse one that is misaligned or runs past the end.
 */
#include "desktop/icons/IconThemeCacheFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace desktop {

namespace {

constexpr std::uint16_t majorVersion = 1;

using Time = std::filesystem::file_time_type;

// Gives nothing for a path that can't be examined; the error_code overloads report that without
// throwing.
std::optional<Time> modified(const std::string& path, bool regularFileOnly)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || (regularFileOnly && status.type() != std::filesystem::file_type::regular))
        return std::nullopt;
    const Time time = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

}  // namespace

IconThemeCacheFile::IconThemeCacheFile(const std::string& themeFolder)
{
    const std::string cachePath = themeFolder + "/icon-theme.cache";
    // Compared to the file system's own precision where the loader compares
    // milliseconds: a cache trusted here is trusted there too.
    const std::optional<Time> cacheTime = modified(cachePath, true);
    const std::optional<Time> folderTime = modified(themeFolder, false);
    // Adding or removing an entry renews a folder's time, so an older cache may miss icons. Equal
    // times pass.
    if (!cacheTime || !folderTime || *cacheTime < *folderTime)
        return;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(cachePath, error);
    std::ifstream file(cachePath, std::ios::binary);
    // On failure file_size returns the largest value there is, so this must come before the
    // resize.
    if (error || !file)
        return;
    bytes_.resize(size);
    if (!file.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(size)))
        return;
    // Must pass before listedFolders, which reads without checks of its own.
    if (!wellFormedHeader())
        return;
    for (const std::string& folder : listedFolders()) {
        // A listed folder that is gone does not count against the cache, as
        // for the loader.
        const std::optional<Time> time = modified(themeFolder + "/" + folder, false);
        if (time && *cacheTime < *time)
            return;
    }
    trusted_ = true;
}

IconThemeCacheFile::IconThemeCacheFile(std::vector<unsigned char> bytes, bool current)
    : bytes_(std::move(bytes))
{
    // No dates are compared here: the caller vouches for them with current.
    trusted_ = current && wellFormedHeader();
}

std::optional<std::uint16_t> IconThemeCacheFile::read16(std::uint64_t offset) const
{
    // The 64-bit offset keeps the sum from wrapping for any 32-bit offset in the file.
    if (offset % 2 != 0 || offset + 2 > bytes_.size())
        return std::nullopt;
    return static_cast<std::uint16_t>(bytes_[offset] << 8 | bytes_[offset + 1]);
}

std::optional<std::uint32_t> IconThemeCacheFile::read32(std::uint64_t offset) const
{
    if (offset % 4 != 0 || offset + 4 > bytes_.size())
        return std::nullopt;
    // High byte first. Each byte is widened before its shift, as 128 or more shifted by 24 would
    // not fit an int.
    return std::uint32_t{bytes_[offset]} << 24 | std::uint32_t{bytes_[offset + 1]} << 16
           | std::uint32_t{bytes_[offset + 2]} << 8 | std::uint32_t{bytes_[offset + 3]};
}

bool IconThemeCacheFile::wellFormedHeader() const
{
    // An empty result differs from the version too, so a file too short fails here.
    if (read16(0) != majorVersion)
        return false;
    const std::optional<std::uint32_t> folderList = read32(8);
    const std::optional<std::uint32_t> folderCount = folderList ? read32(*folderList) : std::nullopt;
    if (!folderCount)
        return false;
    // The list is a count followed by that many name offsets. A count too large for the file fails
    // at the first read past the end.
    for (std::uint64_t i = 0; i < *folderCount; ++i) {
        const std::optional<std::uint32_t> name = read32(*folderList + 4 + 4 * i);
        if (!name || *name >= bytes_.size() || std::memchr(&bytes_[*name], '\0', bytes_.size() - *name) == nullptr)
            return false;
    }
    return true;
}

std::vector<std::string> IconThemeCacheFile::listedFolders() const
{
    std::vector<std::string> folders;
    // Relies on wellFormedHeader having held for these bytes: the offsets exist and each name has
    // its end mark.
    const std::uint32_t folderList = *read32(8);
    const std::uint32_t folderCount = *read32(folderList);
    for (std::uint64_t i = 0; i < folderCount; ++i)
        folders.emplace_back(reinterpret_cast<const char*>(&bytes_[*read32(folderList + 4 + 4 * i)]));
    return folders;
}

std::uint32_t IconThemeCacheFile::nameHash(std::string_view iconName)
{
    if (iconName.empty())
        return 0;
    // Each step is hash * 31 + c, wrapping at 32 bits: "ab" gives 97 * 31 + 98 = 3105.
    auto hash = static_cast<std::uint32_t>(static_cast<signed char>(iconName.front()));
    for (const char c : iconName.substr(1))
        hash = (hash << 5) - hash + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return hash;
}

std::optional<bool> IconThemeCacheFile::lists(std::string_view iconName) const
{
    // Bytes past ASCII hash differently where char is unsigned; such a name
    // is left to the loader.
    const bool plain = std::all_of(iconName.begin(), iconName.end(),
                                   [](char c) { return c != '\0' && static_cast<unsigned char>(c) < 0x80; });
    if (!trusted_ || iconName.empty() || !plain)
        return std::nullopt;
    const std::optional<std::uint32_t> table = read32(4);
    const std::optional<std::uint32_t> buckets = table ? read32(*table) : std::nullopt;
    // The table starts with its number of buckets; zero would make the remainder below a division
    // by zero.
    if (!buckets || *buckets == 0)
        return std::nullopt;
    // With 10 buckets, 3105 falls in bucket 5, whose chain start is read at table + 24.
    std::optional<std::uint32_t> entry = read32(*table + 4 + std::uint64_t{nameHash(iconName) % *buckets} * 4);
    // Each entry is at least 12 bytes, so a longer chain runs in a circle.
    for (std::uint64_t steps = 0; entry && *entry > 0 && *entry + std::uint64_t{12} <= bytes_.size(); ++steps) {
        // An entry begins with the offset of the next one, followed by that of its name.
        const std::optional<std::uint32_t> name = read32(*entry + 4);
        if (!name || steps > bytes_.size() / 12)
            return std::nullopt;
        if (*name < bytes_.size()) {
            const auto* start = reinterpret_cast<const char*>(&bytes_[*name]);
            const void* end = std::memchr(start, '\0', bytes_.size() - *name);
            if (end == nullptr)
                return std::nullopt;
            if (std::string_view(start, static_cast<const char*>(end) - start) == iconName)
                return true;
        }
        entry = read32(*entry);
    }
    // A link that couldn't be read leaves the question open; a chain that ended without a match
    // means not listed.
    if (!entry)
        return std::nullopt;
    return false;
}

}  // namespace desktop

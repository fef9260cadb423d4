/*
 * Builds an icon theme cache in memory from a list of icons and folders, and can write it to a
 * file. The data is a 12-byte header, a hash table of icon chains and a folder list, all joined by
 * offsets from the start. Each block is appended first, and its offset is then stored in the place
 * that refers to it.
 */
#include "IconCacheBytes.h"

#include "desktop/icons/IconThemeCacheFile.h"

#include <cstdint>
#include <fstream>

namespace testing_support {

namespace {

void put16(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    // Numbers are stored high byte first on any machine: 0x1234 becomes 12 34.
    bytes[at] = static_cast<unsigned char>(value >> 8);
    bytes[at + 1] = static_cast<unsigned char>(value);
}

void put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    put16(bytes, at, value >> 16);
    put16(bytes, at + 2, value & 0xffff);
}

// Room for n bytes at the end, 4-aligned; returns where it starts.
std::size_t grow(std::vector<unsigned char>& bytes, std::size_t n)
{
    const std::size_t at = bytes.size();
    // Rounds up to a multiple of four, so 5 takes 8 bytes and 4 takes 4. The new bytes are zero.
    // Resizing may move the storage, so callers keep offsets and never pointers.
    bytes.resize(at + (n + 3) / 4 * 4);
    return at;
}

std::size_t putString(std::vector<unsigned char>& bytes, const std::string& text)
{
    // The extra byte stays zero and ends the string: "abc" fills 4 bytes, "abcd" needs 5 and takes
    // 8.
    const std::size_t at = grow(bytes, text.size() + 1);
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return at;
}

}  // namespace

std::vector<unsigned char> IconCacheBytes::bytes() const
{
    std::vector<unsigned char> bytes(12);
    put16(bytes, 0, static_cast<std::uint32_t>(majorVersion));
    const std::size_t table = grow(bytes, 4 + 4 * static_cast<std::size_t>(buckets));
    put32(bytes, 4, static_cast<std::uint32_t>(table));
    put32(bytes, table, static_cast<std::uint32_t>(buckets));
    for (const auto& [name, indexes] : icons) {
        const std::size_t nameAt = putString(bytes, name);
        // A count followed by 8 bytes per image. Only the first two of each 8 are written, with
        // the folder index; the rest stay zero.
        const std::size_t list = grow(bytes, 4 + 8 * indexes.size());
        put32(bytes, list, static_cast<std::uint32_t>(indexes.size()));
        for (std::size_t i = 0; i < indexes.size(); ++i)
            put16(bytes, list + 4 + 8 * i, static_cast<std::uint32_t>(indexes[i]));
        // Each new entry goes to the head of its bucket's chain.
        const std::size_t bucket = table + 4 + 4 * (desktop::IconThemeCacheFile::nameHash(name) % buckets);
        const std::size_t entry = grow(bytes, 12);
        // The entry's first field takes over the old head before the bucket is pointed at the
        // entry; the other way round, the rest of the chain would be lost.
        put32(bytes, entry, static_cast<std::uint32_t>(bytes[bucket] << 24 | bytes[bucket + 1] << 16
                                                       | bytes[bucket + 2] << 8 | bytes[bucket + 3]));
        put32(bytes, entry + 4, static_cast<std::uint32_t>(nameAt));
        put32(bytes, entry + 8, static_cast<std::uint32_t>(list));
        put32(bytes, bucket, static_cast<std::uint32_t>(entry));
    }
    // The names go in first, because the list that follows is made of their offsets.
    std::vector<std::size_t> names;
    for (const std::string& folder : folders)
        names.push_back(putString(bytes, folder));
    const std::size_t list = grow(bytes, 4 + 4 * folders.size());
    put32(bytes, 8, static_cast<std::uint32_t>(list));
    put32(bytes, list, static_cast<std::uint32_t>(folders.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        put32(bytes, list + 4 + 4 * i, static_cast<std::uint32_t>(names[i]));
    return bytes;
}

void IconCacheBytes::write(const std::string& path) const
{
    const std::vector<unsigned char> content = bytes();
    // Binary mode keeps Windows from turning a 0a byte into two. The stream is a temporary, so it
    // is flushed and closed when this statement ends.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(content.data()),
                                                static_cast<std::streamsize>(content.size()));
}

}  // namespace testing_support

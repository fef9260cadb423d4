/*
 * Checks what IconThemeCacheFile answers about a name, given a cache's bytes and whether the cache
 * is current: true, false, or no value when the cache or the name settles nothing. IconCacheBytes
 * builds the caches in memory; cut() and circular() then damage copies of them. A second table
 * checks nameHash by itself.
 */
#include "desktop/icons/IconThemeCacheFile.h"

#include "IconCacheBytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using desktop::IconThemeCacheFile;
using testing_support::IconCacheBytes;

const IconCacheBytes twoIcons{.folders = {"16x16/actions", "scalable/actions"},
                              .icons = {{"window-close", {0, 1}}, {"go-next", {1}}}};

// One bucket: every name on one chain, walked to its end.
const IconCacheBytes oneChain{.folders = {"16x16/actions"},
                              .icons = {{"window-close", {0}}, {"go-next", {0}}, {"edit-find", {0}}},
                              .buckets = 1};

const IconCacheBytes secondVersion{.folders = {}, .icons = {}, .buckets = 7, .majorVersion = 2};
// A name's bucket is its hash modulo the bucket count, so with a count of zero there is none to
// pick.
const IconCacheBytes noBuckets{.folders = {}, .icons = {}, .buckets = 0};

std::vector<unsigned char> cut(std::vector<unsigned char> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

// The first entry's chain link pointed back at itself.
std::vector<unsigned char> circular()
{
    std::vector<unsigned char> bytes = oneChain.bytes();
    // Offsets are 32-bit big-endian; reading the low two bytes is enough while the cache stays
    // under 64 KiB. Bytes 0x01 and 0x2c, for example, give 0x012c, or 300.
    const std::size_t table = std::size_t{bytes[6]} << 8 | bytes[7];
    // The table opens with its 4-byte bucket count, so the first bucket's offset fills table + 4
    // to table + 7.
    const std::size_t head = std::size_t{bytes[table + 6]} << 8 | bytes[table + 7];
    // An entry opens with the offset of the next; its upper two bytes are left as they are, zero
    // when another entry follows in so short a cache.
    bytes[head + 2] = bytes[table + 6];
    bytes[head + 3] = bytes[table + 7];
    return bytes;
}

TEST(IconThemeCacheFile, ListsWhatTheLoaderWouldFindThere)
{
    const struct {
        const char* description;
        std::vector<unsigned char> bytes;
        bool current;
        std::string name;
        std::optional<bool> listed;
    } cases[] = {
        {"a listed name", twoIcons.bytes(), true, "window-close", true},
        {"another listed name", twoIcons.bytes(), true, "go-next", true},
        {"a name not listed", twoIcons.bytes(), true, "help-about", false},
        {"only the whole name counts", twoIcons.bytes(), true, "window", false},
        {"nor a longer one", twoIcons.bytes(), true, "window-close-symbolic", false},
        {"the chain's last name", oneChain.bytes(), true, "window-close", true},
        {"the chain's first name", oneChain.bytes(), true, "edit-find", true},
        {"a name on no chain", oneChain.bytes(), true, "help-about", false},
        {"an empty cache", IconCacheBytes{}.bytes(), true, "window-close", false},
        // What the loader does not trust, it searches in full: nothing is known.
        {"a cache older than its folders", twoIcons.bytes(), false, "help-about", std::nullopt},
        {"another major version", secondVersion.bytes(), true, "help-about", std::nullopt},
        {"a cut-off cache", cut(twoIcons.bytes(), 20), true, "help-about", std::nullopt},
        {"an empty file", {}, true, "help-about", std::nullopt},
        {"no buckets", noBuckets.bytes(), true, "help-about", std::nullopt},
        {"a chain in a circle", circular(), true, "help-about", std::nullopt},
        {"an empty name", twoIcons.bytes(), true, "", std::nullopt},
        {"a name past ASCII", twoIcons.bytes(), true, "fen\xc3\xaatre", std::nullopt},
    };
    for (const auto& c : cases) {
        const IconThemeCacheFile cache(c.bytes, c.current);
        EXPECT_EQ(cache.lists(c.name), c.listed) << c.description;
    }
}

// The first character starts the hash and each later one is added to 31 times the hash so far:
// "abc" goes from 97 to 3105 to 96354.
TEST(IconThemeCacheFile, HashesNamesAsTheLoaderDoes)
{
    const struct {
        const char* name;
        std::uint32_t hash;
    } cases[] = {
        {"a", 97},
        {"ab", 97 * 31 + 98},
        {"abc", (97 * 31 + 98) * 31 + 99},
        // Overflow wraps as in 32 unsigned bits.
        {"window-close", 0x7bc319db},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IconThemeCacheFile::nameHash(c.name), c.hash) << c.name;
}

}  // namespace

/*
 * Defines the order of names in a listing: first without regard to ASCII case, then by exact
 * bytes, so only identical names compare equal.
 */
#include "desktop/files/DirectoryListing.h"

#include <algorithm>

namespace desktop {

namespace {

// Independent of the locale; bytes outside A to Z stay as they are.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool lessForListing(const std::string& left, const std::string& right)
{
    // The unsigned casts put bytes from 0x80 up after ASCII, even where char is signed.
    const auto lowerLess = [](char a, char b) {
        return static_cast<unsigned char>(asciiLower(a)) < static_cast<unsigned char>(asciiLower(b));
    };
    if (std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), lowerLess))
        return true;
    if (std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(), lowerLess))
        return false;
    // Reached only when the names differ at most in case: "README" comes before "readme", as 'R'
    // is 0x52 and 'r' 0x72.
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) {
                                            return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
                                        });
}

}  // namespace desktop

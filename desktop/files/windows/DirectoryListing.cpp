#include "desktop/files/DirectoryListing.h"

#include "common/paths/PathSyntax.h"
#include "common/paths/Wildcard.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace desktop {

const char* const programMask = "*.exe";

namespace {

struct SearchClose {
    void operator()(HANDLE search) const { ::FindClose(search); }
};
using Search = std::unique_ptr<std::remove_pointer_t<HANDLE>, SearchClose>;

// Changes only A to Z, so bytes above 127 pass through as they are, whatever the locale.
std::string asciiLowered(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

DirectoryListing readDirectory(const std::string& path, FileSelection selection, const std::string& mask)
{
    DirectoryListing listing;
    // Every entry is searched for and the mask applied here, so that a name is
    // matched by itself and never through its short 8.3 form.
    WIN32_FIND_DATAA entry{};
    const HANDLE first = ::FindFirstFileExA(common::childPath(path, "*").c_str(), FindExInfoBasic, &entry,
                                            FindExSearchNameMatch, nullptr, 0);
    // Failure is INVALID_HANDLE_VALUE rather than null, so it must be caught before the unique_ptr
    // takes the handle.
    if (first == INVALID_HANDLE_VALUE) {
        listing.error = static_cast<int>(::GetLastError());
        return listing;
    }
    const Search search(first);
    const std::string loweredMask = asciiLowered(mask);
    const DWORD hiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // The first entry is already filled in, hence the do loop. A continue jumps to its condition,
    // so skipped entries still advance the search.
    do {
        const std::string name(entry.cFileName);
        if (name == "." || name == "..")
            continue;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            listing.subdirectories.push_back(name);
            continue;
        }
        if (selection == FileSelection::NoFiles || !common::wildcardMatch(loweredMask, asciiLowered(name)))
            continue;
        // NoFiles has been dealt with above; a selection other than EveryFile leaves out hidden
        // and system files.
        if (selection == FileSelection::EveryFile || (entry.dwFileAttributes & hiddenOrSystem) == 0)
            listing.files.push_back(name);
    } while (::FindNextFileA(search.get(), &entry));
    if (const DWORD error = ::GetLastError(); error != ERROR_NO_MORE_FILES) {
        listing.error = static_cast<int>(error);
        listing.subdirectories.clear();
        listing.files.clear();
        return listing;
    }

    std::sort(listing.subdirectories.begin(), listing.subdirectories.end(), lessForListing);
    std::sort(listing.files.begin(), listing.files.end(), lessForListing);
    return listing;
}

}  // namespace desktop

#pragma once

#include <string>
#include <vector>

namespace desktop {

// Which files a reading collects besides the subdirectories.
enum class FileSelection {
    NoFiles,
    // Regular files the user may execute, hidden (dot) files left out; on
    // Windows, where the mask tells programs, files that are neither hidden
    // nor system files.
    Executables,
    // Every entry that is not a directory, hidden ones included.
    EveryFile,
};

// The mask that tells programs by their names: "*.exe" on Windows; elsewhere
// every name, programs being told by their execute permission.
extern const char* const programMask;

// One reading of a directory. Names are the raw 8-bit names of the entries,
// "." and ".." left out, each list in the order of lessForListing.
struct DirectoryListing {
    // The failing call's error number (as ioErrorMessage takes it), 0 when
    // the reading worked.
    int error = 0;
    std::vector<std::string> subdirectories;
    std::vector<std::string> files;
};

// Reads the directory in one pass. The entry type comes from readdir; an entry
// is looked at more closely (stat, access) only when its type is unknown, it is
// a link, or the selection needs to know whether it may be executed. On
// Windows the file search gives each entry's type and attributes.
// Files are those of the selection whose names match the mask ('*', '?'; on
// Windows without regard to ASCII case, as the file search matches).
DirectoryListing readDirectory(const std::string& path, FileSelection selection, const std::string& mask = "*");

// The listing order: letters compared without regard to ASCII case, ties broken
// by the bytes, so every name keeps a fixed place.
bool lessForListing(const std::string& left, const std::string& right);

}  // namespace desktop

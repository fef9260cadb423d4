#pragma once

#include "common/paths/HeldDirectory.h"

#include <string>

namespace common {

// Puts a regular file holding the content into the directory under the name,
// replacing whatever entry had that name, and returns whether it is there in
// full. Only that one entry of that one directory ever changes: a symbolic
// link by the name is replaced by the file, never followed. The directory is
// the one held, whatever its path names by now; none held fails.
//
// The new file is written beside the old one under a temporary name, flushed
// to the disk and then renamed over it, so a reader sees either the earlier
// file or the whole new one; a save that fails leaves no temporary file
// behind. It fails when the entry is a directory or anything else that is not
// a regular file or a link, when an existing file may not be written, and
// when any write fails, a file-size limit included: that failure never ends
// the process. An existing file's permissions carry over to the new one.
bool replaceFile(const HeldDirectory& directory, const std::string& name, const std::string& content);

// The same in the directory the path names now, taken by its raw 8-bit text,
// exactly as given.
inline bool replaceFile(const std::string& directory, const std::string& name, const std::string& content)
{
    return replaceFile(HeldDirectory(directory), name, content);
}

}  // namespace common

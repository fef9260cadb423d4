#pragma once

#include <cstddef>
#include <string>

namespace common {

// The run record's folder: $XDG_STATE_HOME/boomerun (~/.local/state/boomerun
// when XDG_STATE_HOME is unset or not absolute); Windows
// %LOCALAPPDATA%\Boomerun. Empty when there is no home to put it in.
std::string runRecordFolder();

// The record's file and its one older generation, in the folder.
inline constexpr const char* runRecordName = "runs.jsonl";
inline constexpr const char* olderRunRecordName = "runs.jsonl.1";
// The size the file never grows beyond: a line that would take it beyond
// starts a new file, the old one kept as the older generation.
inline constexpr std::size_t runRecordLargestFile = 1024 * 1024;

// Appends one line to the run record, making its folder (for this user
// alone) when needed. Never through a link, never into another user's file
// or folder, never waiting: a line that cannot be written is dropped.
// Returns whether it was written.
bool appendRunRecord(const std::string& line);

}  // namespace common

#pragma once

namespace common {

// Makes the process end with status 1 when what it printed on standard
// output could not all be written (a full disk, a closed pipe, /dev/full),
// as command-line tools do: at exit the output is flushed, and on a write
// error one line naming the program and the cause goes to standard error.
// It covers every way the process ends through exit(), Qt's own answers to
// its options included. Call it once, first thing in the program.
void checkStandardOutputAtExit(const char* program);

}  // namespace common

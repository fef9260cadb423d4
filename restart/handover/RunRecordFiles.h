#pragma once

#include <string>
#include <vector>

namespace boomerun {

// The texts of Boomerun's run record (the older generation, then the
// current file), each read as readRecordFile reads it; none when there is no
// place for the record.
std::vector<std::string> readRunRecord();

// A record file's text, read never through a link and only when it is this
// user's regular file (else empty), up to a bound well above the size at
// which Boomerun starts a new file.
std::string readRecordFile(const std::string& path);

}  // namespace boomerun

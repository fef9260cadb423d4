#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// One start of the recorder helper, as it wrote it down.
struct StartRecord {
    long long monotonicNs = 0;
    long long realtimeNs = 0;
    long pid = 0;
    long parentPid = 0;
    long sessionId = 0;
    std::string currentDirectory;
    std::vector<std::string> arguments;
    std::map<int, std::string> descriptors;  // descriptor -> what it refers to
    std::string blockedSignals;              // hexadecimal mask
    std::string ignoredSignals;              // hexadecimal mask
    long orphanedParentPid = 0;              // set when it waited to be orphaned
};

// Every start recorded in the file, oldest first; none if the file is absent.
std::vector<StartRecord> readStartRecords(const std::string& recordFile);

// The record file of the recorder installed at the given path.
std::string recordFileOf(const std::string& recorderPath);

// The signal numbers set in a hexadecimal mask as /proc shows it, leaving out
// 32 and 33, which the C library reserves and manages for itself.
std::vector<int> userSignalsIn(const std::string& mask);

}  // namespace testing_support

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// What a program that restarts itself hands to Boomerun beside the call line:
// who to wait for, how long, and how to start the program again. It travels
// as a file of NUL-terminated key=value records in a fixed order:
//
//   boomerun-handover=1  caller-pid=<n>  caller-start=<digits>  wait-ms=<n>
//   settle-ms=<n>  directory=<bytes>  argument=<bytes> (zero or more)  end=1
struct HandOver {
    long long callerPid = 0;
    std::string callerStart;           // decimal digits
    long long waitMilliseconds = 60000;
    long long settleMilliseconds = 2000;
    std::string workingDirectory;
    std::vector<std::string> arguments;
    friend bool operator==(const HandOver&, const HandOver&) = default;
};

// The hand-over's bounds, shared by the writer and the reader.
inline constexpr long long handOverLargestPid = 4294967295LL;
inline constexpr long long handOverLongestWait = 3600000;
inline constexpr long long handOverLongestSettle = 60000;
inline constexpr std::size_t handOverLargestFile = 16 * 1024 * 1024;

// The file's bytes. A value holding a NUL cannot travel: the bytes it gives
// are refused by decodeHandOver.
std::string encodeHandOver(const HandOver& handOver);

// std::nullopt when the bytes are not a well-formed version-1 hand-over.
std::optional<HandOver> decodeHandOver(std::string_view bytes);

}  // namespace common

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace boomerun {

// What the loop guard needs of one line of Boomerun's run record.
struct RecordedRun {
    long long timeMilliseconds = 0;  // when the run began, since 1970 (UTC)
    std::string program;             // as the line holds it, JSON escapes and all
    bool handOver = false;
    std::string outcome;             // as the line holds it
};

// One line of the run record read as a flat JSON object; std::nullopt when it
// is not well formed or lacks the time, program, handover or outcome. Keys
// it does not know are passed over, so that later lines with more keys still
// count.
std::optional<RecordedRun> readRunRecordLine(std::string_view line);

}  // namespace boomerun

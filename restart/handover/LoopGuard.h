#pragma once

#include <boomerun_restart/restart.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boomerun {

// How many times the run record shows the program restarted from a
// hand-over (confirmed, started or stopped at once) within the window up to
// now. The texts are the record's files, whole; a line that is not well
// formed is passed over. The program is compared as the record writes it,
// JSON escaped.
int recentRestarts(const std::vector<std::string>& recordTexts, std::string_view escapedProgram,
                   long long nowMilliseconds, long long windowMilliseconds);

// The refusal when the restarts found have reached the limit.
std::optional<RestartResult> loopGuardRefusal(int restarts, int limit, long long windowMilliseconds);

}  // namespace boomerun

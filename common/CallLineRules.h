#pragma once

#include <cstddef>
#include <string_view>

// What both programs (and any program that calls Boomerun) agree on about the
// call line: its limits, its defaults and the meaning of its special values.
namespace common::call_line {

// The longest program path Boomerun accepts as parameter 1, in bytes.
inline constexpr std::size_t maximumProgramLength = 78;

// The pause, in ticks of the countdown.
inline constexpr int minimumPause = 2;
inline constexpr int maximumPause = 20;
inline constexpr int defaultPause = 4;
inline constexpr int tickMilliseconds = 400;

// Parameter 2 written as this text means "no message": an empty quoted pair
// is skipped when the line is split, so it cannot stand for an empty message.
inline constexpr std::string_view noMessage = "0";

// Parameter 3: exactly this text hides the window for the pause; anything
// else, or nothing, keeps it visible. The composer writes these two.
inline constexpr std::string_view hidden = "0";
inline constexpr std::string_view visible = "1";

constexpr bool pauseInRange(int pause)
{
    return pause >= minimumPause && pause <= maximumPause;
}

}  // namespace common::call_line

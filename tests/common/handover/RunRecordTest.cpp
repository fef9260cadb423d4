/*
 * Fixes the text of a run record: first the time stamp alone, then the whole JSON line with its
 * keys in order. Both parts are tables comparing a value with its exact expected text, so a
 * changed key, order, wording or escape shows up as a failure. The line rows share one start time,
 * and its stamp matches the Example row of the time table.
 */
#include "common/handover/RunRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

namespace {

using namespace std::chrono;

// Builds a UTC time from calendar parts: sys_days counts whole days since 1970-01-01 and the
// remaining parts are added as durations. at(2026, 12, 18, 3, 40, 0, 123) is 03:40:00.123 on 18
// December 2026, with no local time zone involved.
sys_time<milliseconds> at(int y, unsigned m, unsigned d, int hour, int minute, int second, int millisecond)
{
    return sys_days {year {y} / month {m} / day {d}} + hours {hour} + minutes {minute} + seconds {second} +
           milliseconds {millisecond};
}

struct TimeCase {
    const char* name;
    // The clock's own type and not milliseconds, so that a row can carry a finer part that the
    // text has to drop.
    system_clock::time_point time;
    const char* text;
};

// Shows the row's name in test output in place of the struct's bytes.
void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class RecordTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(RecordTime, IsUtcToTheMillisecond)
{
    EXPECT_EQ(common::recordTime(GetParam().time), GetParam().text);
}

// Epoch shows that zero parts are padded and the three decimals stay. SubMillisecondDropped holds
// 6 ms and 999 µs, that is 6.999 ms: cutting off gives .006 as expected, while rounding would give
// .007.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordTime,
    ::testing::Values(TimeCase {"Epoch", system_clock::time_point {}, "1970-01-01T00:00:00.000Z"},
                      TimeCase {"Example", at(2026, 12, 18, 3, 40, 0, 123), "2026-12-18T03:40:00.123Z"},
                      TimeCase {"LeapDay", at(2024, 2, 29, 23, 59, 59, 999), "2024-02-29T23:59:59.999Z"},
                      TimeCase {"SubMillisecondDropped",
                                at(2030, 1, 2, 3, 4, 5, 6) + microseconds {999}, "2030-01-02T03:04:05.006Z"}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    // Filled by position. The program's status and its signal stand side by side as optional
    // numbers, so swapping them would still compile and only the expected line would show it.
    common::RunRecord record;
    const char* line;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class RunRecordLine : public ::testing::TestWithParam<LineCase> {};

// Compares the full text, not parsed JSON, so key order and the closing newline count as well.
TEST_P(RunRecordLine, WritesTheKeysInOrder)
{
    EXPECT_EQ(common::runRecordLine(GetParam().record), GetParam().line);
}

// One fixed start for the rows below, which keeps the expected lines independent of the clock.
const auto began = at(2026, 12, 18, 3, 40, 0, 123);

INSTANTIATE_TEST_SUITE_P(
    Cases, RunRecordLine,
    ::testing::Values(
        LineCase {"Confirmed",
                  {began, "/opt/app", "Restarting", "1", "5", true, 3012, common::RunWait::OldInstance,
                   common::RunOutcome::Confirmed, 0, std::nullopt, std::nullopt, 1234},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"/opt/app","message":"Restarting",)"
                  R"("visibility":"1","pause":"5","handover":true,"waited_ms":3012,"waited_for":"old instance",)"
                  R"("outcome":"confirmed","status":0,"program_status":null,"program_signal":null,"pid":1234})"
                  "\n"},
        LineCase {"Started",
                  {began, "/opt/app", "", "0", "2", false, 800, common::RunWait::Pause, common::RunOutcome::Started, 0,
                   std::nullopt, std::nullopt, 99},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"/opt/app","message":"","visibility":"0",)"
                  R"("pause":"2","handover":false,"waited_ms":800,"waited_for":"pause","outcome":"started",)"
                  R"("status":0,"program_status":null,"program_signal":null,"pid":99})"
                  "\n"},
        LineCase {"StoppedWithStatus",
                  {began, "/opt/app", "m", "1", "2", true, 800, common::RunWait::Pause,
                   common::RunOutcome::StoppedAtOnce, 5, 7, std::nullopt, 4321},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"/opt/app","message":"m","visibility":"1",)"
                  R"("pause":"2","handover":true,"waited_ms":800,"waited_for":"pause","outcome":"stopped at once",)"
                  R"("status":5,"program_status":7,"program_signal":null,"pid":4321})"
                  "\n"},
        LineCase {"StoppedBySignal",
                  {began, "/opt/app", "m", "1", "2", true, 800, common::RunWait::Pause,
                   common::RunOutcome::StoppedAtOnce, 5, std::nullopt, 11, 4321},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"/opt/app","message":"m","visibility":"1",)"
                  R"("pause":"2","handover":true,"waited_ms":800,"waited_for":"pause","outcome":"stopped at once",)"
                  R"("status":5,"program_status":null,"program_signal":11,"pid":4321})"
                  "\n"},
        LineCase {"DidNotClose",
                  {began, "/opt/app", "m", "1", "2", true, 60000, common::RunWait::None,
                   common::RunOutcome::DidNotClose, 4, std::nullopt, std::nullopt, std::nullopt},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"/opt/app","message":"m","visibility":"1",)"
                  R"("pause":"2","handover":true,"waited_ms":60000,"waited_for":"none","outcome":"did not close",)"
                  R"("status":4,"program_status":null,"program_signal":null,"pid":null})"
                  "\n"},
        LineCase {"Cancelled",
                  {began, "/opt/app", "m", "1", "2", false, 0, common::RunWait::None, common::RunOutcome::Cancelled,
                   2, std::nullopt, std::nullopt, std::nullopt},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"/opt/app","message":"m","visibility":"1",)"
                  R"("pause":"2","handover":false,"waited_ms":0,"waited_for":"none","outcome":"cancelled",)"
                  R"("status":2,"program_status":null,"program_signal":null,"pid":null})"
                  "\n"},
        LineCase {"RefusedWithRawValues",
                  {began, "bad\"path\\\n", "caf\xe9", "", "", false, 0, common::RunWait::None,
                   common::RunOutcome::CallLineRefused, 1, std::nullopt, std::nullopt, std::nullopt},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"bad\"path\\\u000a","message":"caf\u00e9",)"
                  R"("visibility":"","pause":"","handover":false,"waited_ms":0,"waited_for":"none",)"
                  R"("outcome":"call line refused","status":1,"program_status":null,"program_signal":null,"pid":null})"
                  "\n"},
        LineCase {"StartFailed",
                  {began, "/opt/app", "m", "1", "2", false, 800, common::RunWait::Pause,
                   common::RunOutcome::StartFailed, 3, std::nullopt, std::nullopt, std::nullopt},
                  R"({"time":"2026-12-18T03:40:00.123Z","program":"/opt/app","message":"m","visibility":"1",)"
                  R"("pause":"2","handover":false,"waited_ms":800,"waited_for":"pause","outcome":"start failed",)"
                  R"("status":3,"program_status":null,"program_signal":null,"pid":null})"
                  "\n"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace

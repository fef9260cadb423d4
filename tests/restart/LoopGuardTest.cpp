// The loop guard reads Boomerun's run record: only well-formed lines of
// restarts of the same program from a hand-over, within the window, count,
// in the rotated file as in the current one.

#include "restart/LoopGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2026-12-18T03:40:00.000Z
constexpr long long nowMs = 1'797'565'200'000LL;
// The window of the record cases: with nowMs at 03:40:00.000, the oldest time that counts is
// 03:39:00.000.
constexpr long long minuteMs = 60'000;

// A line as Boomerun writes it.
std::string runLine(const std::string& time, const std::string& program = "/app/program", bool handOver = true,
                    const std::string& outcome = "confirmed")
{
    // The arguments go in as they are, with no JSON escaping: a caller that wants a well-formed
    // line must pass escaped text, and some of the malformed cases are made by not doing so.
    return "{\"time\":\"" + time + "\",\"program\":\"" + program
        + "\",\"message\":\"Back soon\",\"visibility\":\"0\",\"pause\":\"2\",\"handover\":"
        + (handOver ? "true" : "false") + ",\"waited_ms\":3012,\"waited_for\":\"old instance\",\"outcome\":\""
        + outcome + "\",\"status\":0,\"program_status\":null,\"program_signal\":null,\"pid\":1234}\n";
}

// Thirty seconds before nowMs, so well inside the minute: a line with this time that is not
// counted is left out for some other reason.
const std::string recent = "2026-12-18T03:39:30.000Z";

// The strings are the contents of the two files, not their paths; the number is the sum expected
// over both.
struct RecordCase {
    const char* name;
    std::string rotated;
    std::string current;
    int restarts;
};

class RecentRestarts : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecentRestarts, CountsOnlyRestartsOfTheProgramWithinTheWindow)
{
    EXPECT_EQ(boomerun::recentRestarts({GetParam().rotated, GetParam().current}, "/app/program", nowMs, minuteMs),
              GetParam().restarts);
}

// Cutting a line at 80 characters ends it right after "Back soon", before the handover and outcome
// keys, so only the whole line before it counts. The malformed lines fail on such things as month
// 13, a key given twice or a handover of 1, and the good line after them shows that reading goes
// on. At the window's edge, 03:39:00.000 is exactly 60000 ms old and counts, while 03:38:59.999 is
// 60001 ms old and does not; 03:40:00.000, the present, counts, and one millisecond later does
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentRestarts,
    ::testing::Values(
        RecordCase{"NoRecord", "", "", 0},
        RecordCase{"ThreeConfirmed", "", runLine(recent) + runLine(recent) + runLine(recent), 3},
        RecordCase{"TheRotatedFileCounts", runLine(recent), runLine(recent) + runLine(recent), 3},
        RecordCase{"ALastLineWithoutItsEnd", "", runLine(recent) + runLine(recent).substr(0, 80), 1},
        RecordCase{"MalformedLinesArePassedOver", "",
                   "not json\n\n{}\n" + runLine("2026-13-18T03:39:30.000Z") + runLine("2026-02-29T03:39:30.000Z")
                       + runLine("2026-12-18 03:39:30.000Z") + runLine("2026-12-18T03:39:30Z")
                       + runLine(recent, "/app/\\qprogram") + runLine(recent, "/app/\tprogram")
                       + runLine(recent).substr(0, runLine(recent).size() - 2) + "} trailing\n"
                       + "{\"time\":\"" + recent + "\",\"time\":\"" + recent
                       + "\",\"program\":\"/app/program\",\"handover\":true,\"outcome\":\"confirmed\"}\n"
                       + "{\"time\":\"" + recent + "\",\"program\":\"/app/program\",\"outcome\":\"confirmed\"}\n"
                       + "{\"time\":\"" + recent
                       + "\",\"program\":\"/app/program\",\"handover\":1,\"outcome\":\"confirmed\"}\n"
                       + runLine(recent),
                   1},
        RecordCase{"OtherProgramsDoNotCount", "",
                   runLine(recent, "/app/other") + runLine(recent, "/app/program2") + runLine(recent, "/app/progra")
                       + runLine(recent, "/APP/program"),
                   0},
        RecordCase{"TheWindowsEdgeCountsOlderTimesAndLaterOnesDoNot", "",
                   runLine("2026-12-18T03:39:00.000Z") + runLine("2026-12-18T03:38:59.999Z")
                       + runLine("2026-12-17T03:39:30.000Z") + runLine("2026-12-18T03:40:00.000Z")
                       + runLine("2026-12-18T03:40:00.001Z"),
                   2},
        RecordCase{"StoppedAtOnceCountsOtherOutcomesDoNot", "",
                   runLine(recent, "/app/program", true, "stopped at once")
                       + runLine(recent, "/app/program", true, "started")
                       + runLine(recent, "/app/program", true, "did not close")
                       + runLine(recent, "/app/program", true, "cancelled")
                       + runLine(recent, "/app/program", true, "call line refused")
                       + runLine(recent, "/app/program", true, "start failed")
                       + runLine(recent, "/app/program", true, "confirmed!"),
                   2},
        RecordCase{"PlainRunsDoNotCount", "",
                   runLine(recent, "/app/program", false, "started") + runLine(recent, "/app/program", false,
                                                                               "confirmed"),
                   0},
        RecordCase{"KeysItDoesNotKnowArePassedOver", "",
                   "{\"time\":\"" + recent
                       + "\",\"later\":-1.5e+3,\"program\":\"/app/program\",\"handover\":true,\"note\":null,"
                         "\"outcome\":\"confirmed\",\"flag\":false}\r\n",
                   1}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(RecentRestarts, TheProgramIsComparedAsTheRecordEscapesIt)
{
    // The program is passed already escaped and has to equal the record's text as it stands there,
    // with nothing decoded. The second line carries bare quotes, which end its JSON string after
    // "/app/say ", so it is malformed and the count is 1, not 2.
    const std::string escaped = "/app/say \\\"hi\\\" \\u00ff";
    const std::string record = runLine(recent, escaped) + runLine(recent, "/app/say \"hi\" \\u00ff");
    EXPECT_EQ(boomerun::recentRestarts({record}, escaped, nowMs, minuteMs), 1);
}

// The count is given outright instead of being read by recentRestarts, so the decision is tested
// without a record.
struct RefusalCase {
    const char* name;
    int restarts;
    int limit;
    long long windowMs;
    std::string text;  // empty: not refused
};

class LoopGuardRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LoopGuardRefusal, RefusesOnceTheLimitIsReached)
{
    const auto refusal = boomerun::loopGuardRefusal(GetParam().restarts, GetParam().limit, GetParam().windowMs);
    if (GetParam().text.empty()) {
        EXPECT_FALSE(refusal.has_value());
    } else {
        // ASSERT and not EXPECT, because the lines below dereference the optional, which must not
        // be done while it is empty.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->status, boomerun::RestartStatus::restartLoop);
        EXPECT_EQ(refusal->errorText, GetParam().text);
    }
}

// Refusal begins when the count equals the limit: 3 against 3 is refused, 2 against 3 is not. The
// message gives the count found, not the limit (5 where the limit is 1). It tells the window in
// seconds for 60000 ms, "60 s", but in milliseconds for 1500, which is no whole number of seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopGuardRefusal,
    ::testing::Values(
        RefusalCase{"BelowTheLimit", 2, 3, 60'000, ""},
        RefusalCase{"AtTheLimit", 3, 3, 60'000,
                    "This program was restarted 3 times in the last 60 s; restarting it again was refused to stop a "
                    "restart loop."},
        RefusalCase{"OverTheLimitInAWindowOfMilliseconds", 5, 1, 1'500,
                    "This program was restarted 5 times in the last 1500 ms; restarting it again was refused to stop "
                    "a restart loop."},
        RefusalCase{"NoneWithALimitOfOne", 0, 1, 60'000, ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace

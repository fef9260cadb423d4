// The loop guard reads Boomerun's run record: only well-formed lines of
// restarts of the same program from a hand-over, within the window, count,
// in the rotated file as in the current one.

#include "restart/handover/LoopGuard.h"

#include "common/handover/JsonText.h"
#include "common/handover/RunRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using common::RunOutcome;
using std::chrono::milliseconds;
using std::chrono::system_clock;

// 2026-12-18T03:40:00.000Z
constexpr long long nowMs = 1'797'565'200'000LL;
// The window given to recentRestarts throughout these tests. Counted back from nowMs it reaches to
// 03:39:00.000Z, so a run that began 60'000 ms ago lies exactly on its edge.
constexpr long long minuteMs = 60'000;

// A line as Boomerun writes it, for a run that began the given time before now.
std::string runLine(long long beforeNowMs, const std::string& program = "/app/program", bool handOver = true,
                    RunOutcome outcome = RunOutcome::Confirmed)
{
    // The line comes from runRecordLine rather than from text written here, so the reader is
    // tested against what the writer really produces. Only the start, the program, the hand-over
    // flag and the outcome vary between cases.
    common::RunRecord record;
    // A negative beforeNowMs puts the start after now: -1 gives a run that began one millisecond
    // later than nowMs.
    record.began = system_clock::time_point(milliseconds(nowMs - beforeNowMs));
    record.program = program;
    record.message = "Back soon";
    record.visibility = "0";
    record.pause = "2";
    record.handOver = handOver;
    record.waitedMilliseconds = 3012;
    record.waitedFor = common::RunWait::OldInstance;
    record.outcome = outcome;
    record.pid = 1234;
    return common::runRecordLine(record);
}

// The same line with the time written as given.
std::string runLine(const std::string& time)
{
    // 30'000 ms before nowMs is 03:39:30.000Z, which is the text searched for below. If nowMs or
    // this offset changes, find returns npos and replace throws std::out_of_range. The new time
    // may be shorter or longer than the 24 characters it replaces.
    std::string line = runLine(30'000);
    return line.replace(line.find("2026-12-18T03:39:30.000Z"), 24, time);
}

// This number and the text below name the same moment and must change together: runLine takes the
// number, the JSON lines written by hand take the text. Both lie well inside the window, so such a
// line is never passed over because of its age.
const long long recent = 30'000;
const std::string recentText = "2026-12-18T03:39:30.000Z";

// A line of a recent run with the program's JSON text as given.
std::string withProgramText(const std::string& text)
{
    // The text replaces the 12 characters of /app/program after the line was escaped, so it can
    // hold what JSON does not allow in a string, such as a raw tab or the escape \q.
    std::string line = runLine(recent);
    return line.replace(line.find("/app/program"), 12, text);
}

struct RecordCase {
    const char* name;
    // Both are whole file contents, not paths. Empty text is a record without lines.
    std::string rotated;
    std::string current;
    int restarts;
};

class RecentRestarts : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecentRestarts, CountsOnlyRestartsOfTheProgramWithinTheWindow)
{
    // The program is handed over in its escaped form. /app/program has nothing to escape, so the
    // plain text serves here.
    EXPECT_EQ(boomerun::recentRestarts({GetParam().rotated, GetParam().current}, "/app/program", nowMs, minuteMs),
              GetParam().restarts);
}

// Of the starts 60'000, 60'001, 86'400'000, 0 and -1 ms before now, only the first and the fourth
// lie in the window, so that case expects 2. Among the malformed lines are a month 13, a 29
// February in a year without one, a repeated time key, a missing handover, a handover of 1 instead
// of true, and text after the closing brace; only the good line at the end counts. A program one
// character longer or shorter, or in other letter case, is another program.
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
                       + withProgramText("/app/\\qprogram") + withProgramText("/app/\tprogram")
                       + runLine(recent).substr(0, runLine(recent).size() - 2) + "} trailing\n"
                       + "{\"time\":\"" + recentText + "\",\"time\":\"" + recentText
                       + "\",\"program\":\"/app/program\",\"handover\":true,\"outcome\":\"confirmed\"}\n"
                       + "{\"time\":\"" + recentText + "\",\"program\":\"/app/program\",\"outcome\":\"confirmed\"}\n"
                       + "{\"time\":\"" + recentText
                       + "\",\"program\":\"/app/program\",\"handover\":1,\"outcome\":\"confirmed\"}\n"
                       + runLine(recent),
                   1},
        RecordCase{"OtherProgramsDoNotCount", "",
                   runLine(recent, "/app/other") + runLine(recent, "/app/program2") + runLine(recent, "/app/progra")
                       + runLine(recent, "/APP/program"),
                   0},
        RecordCase{"TheWindowsEdgeCountsOlderTimesAndLaterOnesDoNot", "",
                   runLine(minuteMs) + runLine(minuteMs + 1) + runLine(24 * 60 * minuteMs) + runLine(0)
                       + runLine(-1),
                   2},
        RecordCase{"StoppedAtOnceCountsOtherOutcomesDoNot", "",
                   runLine(recent, "/app/program", true, RunOutcome::StoppedAtOnce)
                       + runLine(recent, "/app/program", true, RunOutcome::Started)
                       + runLine(recent, "/app/program", true, RunOutcome::DidNotClose)
                       + runLine(recent, "/app/program", true, RunOutcome::Cancelled)
                       + runLine(recent, "/app/program", true, RunOutcome::CallLineRefused)
                       + runLine(recent, "/app/program", true, RunOutcome::StartFailed)
                       + runLine(recent).replace(runLine(recent).find("confirmed"), 9, "confirmed!"),
                   2},
        RecordCase{"PlainRunsDoNotCount", "",
                   runLine(recent, "/app/program", false, RunOutcome::Started)
                       + runLine(recent, "/app/program", false, RunOutcome::Confirmed),
                   0},
        RecordCase{"KeysItDoesNotKnowArePassedOver", "",
                   "{\"time\":\"" + recentText
                       + "\",\"later\":-1.5e+3,\"program\":\"/app/program\",\"handover\":true,\"note\":null,"
                         "\"outcome\":\"confirmed\",\"flag\":false}\r\n",
                   1}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Quotes, controls and bytes that are not UTF-8 are escaped in the record;
// the program is compared as escaped alike, and only the same one counts.
TEST(RecentRestarts, TheProgramIsComparedAsTheRecordEscapesIt)
{
    // A quote, a tab, a lone 0xff that is not valid UTF-8, and a valid two-byte letter.
    const std::string program = "/app/say \"hi\"\t\xff\xc3\xa9";
    const std::string quoted = common::jsonString(program);
    // jsonString puts quotes around the text, while recentRestarts expects the escaped text
    // without them, so the first and last characters are dropped.
    const std::string escaped = quoted.substr(1, quoted.size() - 2);
    // The third program has the valid UTF-8 form of U+00FF where the first has the lone byte 0xff.
    // Were both escaped alike, the count would be 2 instead of 1.
    const std::string record = runLine(recent, program) + runLine(recent, program + "x")
        + runLine(recent, "/app/say \"hi\"\t\xc3\xbf\xc3\xa9");
    EXPECT_EQ(boomerun::recentRestarts({record}, escaped, nowMs, minuteMs), 1);
}

struct RefusalCase {
    const char* name;
    // The count is given directly, so the decision is tested without any record.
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
        // An assertion that ends the test here, because the lines below dereference the optional.
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->status, boomerun::RestartStatus::restartLoop);
        EXPECT_EQ(refusal->errorText, GetParam().text);
    }
}

// With a limit of 3, two restarts pass and the third already recorded one leads to a refusal, so
// the limit is the number of restarts let through in a window. The text gives 60'000 ms as 60 s,
// but 1'500 ms, not a whole number of seconds, in milliseconds.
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

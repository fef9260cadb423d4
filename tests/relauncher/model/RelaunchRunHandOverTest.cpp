// A run with a hand-over: the launch waits for the old instance to end as
// well as for the pause, and the started program is watched for the settle
// time before Boomerun ends.

#include "relauncher/model/RelaunchRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using relauncher::CallAccepted;
using relauncher::CallRejected;
using relauncher::ErrorLine;
using relauncher::Panel;
using relauncher::RelaunchRun;
using relauncher::RunAnswer;
using relauncher::RunEnd;
using relauncher::RunKind;
using relauncher::RunState;
using common::ProgramEnd;
using common::RunWait;

const std::string program = "/opt/tools/editor";

// What can happen to a run in these cases. The stream operator below indexes its names by the
// enumerator's value, so a new step needs its name at the same position in that array.
enum class Step { Tick, OldInstanceEnded, WaitBound, Title, Continue, Close, Exited0, Exited7, Signal11, Settled };

std::ostream& operator<<(std::ostream& out, Step step)
{
    static const char* const names[] = {"Tick",  "OldInstanceEnded", "WaitBound", "Title",    "Continue",
                                        "Close", "Exited0",          "Exited7",   "Signal11", "Settled"};
    return out << names[static_cast<int>(step)];
}

// Turns a step into its event call and hands back the run's answer, which lets a case be written
// as plain data. The three program ends share onProgramEnded and differ in carrying either a
// status or a signal.
RunAnswer deliver(RelaunchRun& run, Step step)
{
    switch (step) {
    case Step::Tick:
        return run.onTick();
    case Step::OldInstanceEnded:
        return run.onOldInstanceEnded();
    case Step::WaitBound:
        return run.onWaitBoundReached();
    case Step::Title:
        return run.onTitleClick();
    case Step::Continue:
        return run.onContinue();
    case Step::Close:
        return run.onClose();
    case Step::Exited0:
        return run.onProgramEnded(ProgramEnd {0, std::nullopt});
    case Step::Exited7:
        return run.onProgramEnded(ProgramEnd {7, std::nullopt});
    case Step::Signal11:
        return run.onProgramEnded(ProgramEnd {std::nullopt, 11});
    case Step::Settled:
        return run.onSettled();
    }
    return {};
}

// Two ticks: the pause of every case.
const std::vector<Step> pause {Step::Tick, Step::Tick};

// The first list is taken by value, so appending extends a copy and the shared pause list stays as
// it is. Lists are joined left to right, which makes a sum read in the order of delivery.
std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One run told as data: the steps delivered after an accepted call with a pause count of 2, and
// what must hold once the last of them is through. Only launchAt speaks of a moment on the way.
struct HandOverCase {
    const char* name;
    RunKind kind;
    std::vector<Step> steps;
    // The launch was answered at this step (counted from 0), or never.
    std::optional<std::size_t> launchAt;
    RunState state;
    // Empty as long as the run has not closed: confirming a start or standing on the error panel
    // is not yet an end.
    std::optional<RunEnd> end;
    // Stays set after the close, so a case that ends with Close still expects the text it failed
    // with.
    std::string failure;
    // Names the condition that was met last and so released the launch. It stays None when no
    // launch came, even if the old instance had already ended.
    RunWait waitedFor;
    // Stands for three expectations at once: the error panel and the error mark follow it, and
    // Continue is enabled just when it is false.
    bool errorShown;

    friend void PrintTo(const HandOverCase& c, std::ostream* out) { *out << c.name; }
};

class HandOverRun : public ::testing::TestWithParam<HandOverCase> {};

// Feeds the steps one at a time, checks the answers that launch or halt as they come, and compares
// the run's final standing at the end. Delivery goes on after a launch, so a second one in the
// later steps would be noticed.
TEST_P(HandOverRun, LaunchesOnlyWhenBothAreOverAndConfirms)
{
    const HandOverCase& c = GetParam();
    RelaunchRun run({program, "Back soon", "1", "2"}, c.kind);
    run.validate(CallAccepted {"Back soon", false, 2, program});
    std::optional<std::size_t> launchedAt;
    for (std::size_t index = 0; index < c.steps.size(); ++index) {
        const RunAnswer answer = deliver(run, c.steps[index]);
        if (answer.launch) {
            EXPECT_FALSE(launchedAt) << "launched twice, again at " << c.steps[index];
            launchedAt = index;
            // With a hand-over the window hides and watches; a plain run ends.
            EXPECT_EQ(answer.settle, c.kind == RunKind::HandOver);
            // The shut-down of a hand-over can therefore come only with a later step: Settled,
            // Exited0, or Close after a failure.
            EXPECT_EQ(answer.shutDown.has_value(), c.kind == RunKind::Plain);
            if (c.kind == RunKind::HandOver) {
                EXPECT_EQ(answer.windowVisible, std::optional<bool>(false));
            }
        }
        // A halt can come before the launch (WaitBound) or after it (Exited7, Signal11). In the
        // second case the launch answer has hidden the window, so the halt has to show it again.
        if (answer.failureHalt) {
            EXPECT_EQ(answer.windowVisible, std::optional<bool>(true)) << "the error panel must be seen";
            EXPECT_EQ(answer.timer, RunAnswer::Timer::Stop);
        }
    }
    EXPECT_EQ(launchedAt, c.launchAt);
    EXPECT_EQ(run.state(), c.state);
    EXPECT_EQ(run.end(), c.end);
    EXPECT_EQ(run.failure(), c.failure);
    EXPECT_EQ(run.waitedFor(), c.waitedFor);
    EXPECT_EQ(run.shown(Panel::Error), c.errorShown);
    EXPECT_EQ(run.errorMark(), c.errorShown);
    EXPECT_EQ(run.continueEnabled(), !c.errorShown);
}

const auto handOver = RunKind::HandOver;
const auto plain = RunKind::Plain;
using S = Step;
using St = RunState;

// launchAt counts over the whole list from 0. PausedWhileWaitingThenContinued delivers Tick 0,
// Tick 1, Title 2, OldInstanceEnded 3, Continue 4, Tick 5, Tick 6 and launches at 6: Continue
// starts the count of two afresh, while the old instance's end, seen during the pause, is
// remembered. PlainRunIgnoresTheHandOverEvents spends 0 to 2 on ignored events and launches at 4.
// Once WaitBound has halted a run, neither the old instance's end nor further ticks bring a
// launch; once the old instance has ended, the bound has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverRun,
    ::testing::Values(
        HandOverCase {"PlainRunLaunchesAtTheCount", plain, pause, 1, St::Closing, RunEnd::Launched, "", RunWait::Pause,
                      false},
        HandOverCase {"PlainRunIgnoresTheHandOverEvents", plain,
                      std::vector<Step> {S::WaitBound, S::Exited7, S::Settled} + pause, 4, St::Closing,
                      RunEnd::Launched, "", RunWait::Pause, false},
        HandOverCase {"OldInstanceGoneBeforeThePause", handOver, std::vector<Step> {S::OldInstanceEnded} + pause, 2,
                      St::Confirming, std::nullopt, "", RunWait::Pause, false},
        HandOverCase {"OldInstanceEndsAfterThePause", handOver, pause + std::vector<Step> {S::OldInstanceEnded}, 2,
                      St::Confirming, std::nullopt, "", RunWait::OldInstance, false},
        HandOverCase {"WaitsWithoutTheOldInstancesEnd", handOver, pause + pause, std::nullopt,
                      St::WaitingForOldInstance, std::nullopt, "", RunWait::None, false},
        HandOverCase {"ConfirmedAfterTheSettleTime", handOver, pause + std::vector<Step> {S::OldInstanceEnded, S::Settled},
                      2, St::Closing, RunEnd::Launched, "", RunWait::OldInstance, false},
        HandOverCase {"EndingWellAtOnceCountsAsStarted", handOver,
                      pause + std::vector<Step> {S::OldInstanceEnded, S::Exited0}, 2, St::Closing, RunEnd::Launched,
                      "", RunWait::OldInstance, false},
        HandOverCase {"StoppedAtOnceWithAStatus", handOver, pause + std::vector<Step> {S::OldInstanceEnded, S::Exited7},
                      2, St::StoppedOnError, std::nullopt, "The program stopped at once with status 7.",
                      RunWait::OldInstance, true},
        HandOverCase {"StoppedAtOnceBySignal", handOver, pause + std::vector<Step> {S::OldInstanceEnded, S::Signal11},
                      2, St::StoppedOnError, std::nullopt, "The program stopped at once by signal 11.",
                      RunWait::OldInstance, true},
        HandOverCase {"StoppedAtOnceThenClosed", handOver,
                      pause + std::vector<Step> {S::OldInstanceEnded, S::Exited7, S::Close}, 2, St::Closing,
                      RunEnd::StoppedAtOnce, "The program stopped at once with status 7.", RunWait::OldInstance, true},
        HandOverCase {"AnEndAfterTheSettleTimeIsNotSeen", handOver,
                      pause + std::vector<Step> {S::OldInstanceEnded, S::Settled, S::Exited7}, 2, St::Closing,
                      RunEnd::Launched, "", RunWait::OldInstance, false},
        HandOverCase {"DidNotClose", handOver, pause + std::vector<Step> {S::WaitBound}, std::nullopt,
                      St::StoppedOnError, std::nullopt, "The program did not close.", RunWait::None, true},
        HandOverCase {"DidNotCloseWhileStillCounting", handOver, std::vector<Step> {S::Tick, S::WaitBound},
                      std::nullopt, St::StoppedOnError, std::nullopt, "The program did not close.", RunWait::None, true},
        HandOverCase {"DidNotCloseThenClosed", handOver, pause + std::vector<Step> {S::WaitBound, S::Close},
                      std::nullopt, St::Closing, RunEnd::DidNotClose, "The program did not close.", RunWait::None,
                      true},
        HandOverCase {"NoLaunchAfterDidNotClose", handOver,
                      pause + std::vector<Step> {S::WaitBound, S::OldInstanceEnded} + pause, std::nullopt,
                      St::StoppedOnError, std::nullopt, "The program did not close.", RunWait::None, true},
        HandOverCase {"TheBoundAfterTheEndChangesNothing", handOver,
                      std::vector<Step> {S::OldInstanceEnded, S::WaitBound} + pause, 3, St::Confirming, std::nullopt,
                      "", RunWait::Pause, false},
        HandOverCase {"CancelledWhileWaiting", handOver, pause + std::vector<Step> {S::Close}, std::nullopt,
                      St::Closing, RunEnd::Cancelled, "", RunWait::None, false},
        HandOverCase {"PausedWhileWaitingThenContinued", handOver,
                      pause + std::vector<Step> {S::Title, S::OldInstanceEnded, S::Continue} + pause, 6,
                      St::Confirming, std::nullopt, "", RunWait::Pause, false},
        HandOverCase {"PausedWhileWaitingLaunchesNothing", handOver,
                      pause + std::vector<Step> {S::Title, S::OldInstanceEnded}, std::nullopt, St::Paused,
                      std::nullopt, "", RunWait::None, false},
        HandOverCase {"UserEventsWaitWhileConfirming", handOver,
                      std::vector<Step> {S::OldInstanceEnded} + pause + std::vector<Step> {S::Title, S::Close}, 2,
                      St::Confirming, std::nullopt, "", RunWait::Pause, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixes the numbers themselves, since they serve as exit statuses and the record cases below
// expect the same 4 and 5.
TEST(HandOverRun, TheEndsHaveTheirStatuses)
{
    EXPECT_EQ(static_cast<int>(RunEnd::DidNotClose), 4);
    EXPECT_EQ(static_cast<int>(RunEnd::StoppedAtOnce), 5);
}

// The launch of a hand-over does not shut the run down, so a failed start is reported while the
// run is still confirming, and has to end it without waiting for the settle time.
TEST(HandOverRun, AStartThatFailsWhileConfirmingEndsTheRun)
{
    RelaunchRun run({program, "0", "1", "2"}, RunKind::HandOver);
    run.validate(CallAccepted {"", false, 2, program});
    run.onOldInstanceEnded();
    run.onTick();
    // The old instance has already ended, so the second tick of two meets the last condition.
    // Asserted, because the failure reported next has meaning only after a launch.
    ASSERT_TRUE(run.onTick().launch);
    EXPECT_EQ(run.onLaunchFailed().shutDown, std::optional<RunEnd>(RunEnd::StartFailed));
}

// The run record's line is told by how the run ended.
struct RecordCase {
    const char* name;
    RunKind kind;
    bool refused;
    std::vector<Step> steps;
    common::RunOutcome outcome;
    // The number of the RunEnd. Started and Confirmed share 0, and only the outcome tells them
    // apart.
    int status;
    std::optional<int> programStatus;
    std::optional<int> programSignal;
};

void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class HandOverRecord : public ::testing::TestWithParam<RecordCase> {};

// Plays the steps without looking at their answers, then asks for the record. The start time, the
// 812 milliseconds and the process id are passed in and must reappear unchanged, and the raw
// parameters are expected even for the refused call.
TEST_P(HandOverRecord, TellsTheOutcome)
{
    const RecordCase& c = GetParam();
    RelaunchRun run({program, "Back soon", "1", "2"}, c.kind);
    if (c.refused)
        run.validate(CallRejected {ErrorLine::A, "This program does not exist."});
    else
        run.validate(CallAccepted {"Back soon", false, 2, program});
    for (const Step step : c.steps)
        deliver(run, step);
    const auto began = std::chrono::system_clock::time_point {} + std::chrono::hours {24};
    const common::RunRecord record = run.record(began, 812, 4321);
    EXPECT_EQ(record.began, began);
    EXPECT_EQ(record.program, program);
    EXPECT_EQ(record.message, "Back soon");
    EXPECT_EQ(record.visibility, "1");
    EXPECT_EQ(record.pause, "2");
    EXPECT_EQ(record.handOver, c.kind == RunKind::HandOver);
    EXPECT_EQ(record.waitedMilliseconds, 812);
    EXPECT_EQ(record.outcome, c.outcome);
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.programStatus, c.programStatus);
    EXPECT_EQ(record.programSignal, c.programSignal);
    // Expected in each case, the refused and cancelled ones included: the record keeps the id it
    // is given and does not judge whether a launch took place.
    EXPECT_EQ(record.pid, std::optional<long long>(4321));
}

using O = common::RunOutcome;

// ConfirmedByEndingWell expects a program status of 0 and Confirmed an empty one: in the first the
// program's end was seen, in the second only the settle time ran out. StoppedWithStatus carries
// two numbers, 5 for the run's own end and 7 for the program's. The cases that fail after
// validation finish with Close, because such a run has no end until its error panel is closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverRecord,
    ::testing::Values(
        RecordCase {"Started", plain, false, pause, O::Started, 0, std::nullopt, std::nullopt},
        RecordCase {"Confirmed", handOver, false, pause + std::vector<Step> {S::OldInstanceEnded, S::Settled},
                    O::Confirmed, 0, std::nullopt, std::nullopt},
        RecordCase {"ConfirmedByEndingWell", handOver, false, pause + std::vector<Step> {S::OldInstanceEnded, S::Exited0},
                    O::Confirmed, 0, 0, std::nullopt},
        RecordCase {"StoppedWithStatus", handOver, false,
                    pause + std::vector<Step> {S::OldInstanceEnded, S::Exited7, S::Close}, O::StoppedAtOnce, 5, 7,
                    std::nullopt},
        RecordCase {"StoppedBySignal", handOver, false,
                    pause + std::vector<Step> {S::OldInstanceEnded, S::Signal11, S::Close}, O::StoppedAtOnce, 5,
                    std::nullopt, 11},
        RecordCase {"DidNotClose", handOver, false, pause + std::vector<Step> {S::WaitBound, S::Close}, O::DidNotClose,
                    4, std::nullopt, std::nullopt},
        RecordCase {"Cancelled", plain, false, std::vector<Step> {S::Title, S::Close}, O::Cancelled, 2, std::nullopt,
                    std::nullopt},
        RecordCase {"Refused", plain, true, std::vector<Step> {S::Close}, O::CallLineRefused, 1, std::nullopt,
                    std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Drives a run from the checks of its call line to its end without a window: events go in as plain
 * enumerators, and the answers, which tell a window what to do, are compared as values. A run must
 * get its check outcome through validate before events have an effect, so the helpers do that
 * first. The tables then take it through counting, paused, stopped on an error and closing. Single
 * events, whole runs up to the launch, and exit statuses have separate tables that share deliver
 * and the event lists.
 */
#include "relauncher/model/RelaunchRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// How GoogleTest prints the run's values when a case fails.
namespace relauncher {

// Stands in the namespace of Panel so that GoogleTest finds it by argument-dependent lookup. The
// array is indexed by the enumerator's value and must keep Panel's order.
std::ostream& operator<<(std::ostream& out, Panel panel)
{
    static const char* const names[] = {"Start", "Error", "Information", "Help"};
    return out << names[static_cast<int>(panel)];
}

std::ostream& operator<<(std::ostream& out, RunState state)
{
    // Follows the order of RunState, in which the two hand-over states come after Closing. A name
    // out of place would mislabel a failure without breaking a test.
    static const char* const names[] = {"Starting", "Counting",   "Paused", "StoppedOnError", "Closing",
                                        "WaitingForOldInstance", "Confirming"};
    return out << names[static_cast<int>(state)];
}

void PrintTo(const RunAnswer& answer, std::ostream* out)
{
    static const char* const timers[] = {"unchanged", "start", "stop"};
    *out << "{window " << (answer.windowVisible ? (*answer.windowVisible ? "shown" : "hidden") : "unchanged")
         << ", timer " << timers[static_cast<int>(answer.timer)] << (answer.fillInformation ? ", information" : "")
         << (answer.helpToTop ? ", help to top" : "") << (answer.launch ? ", launch" : "")
         << (answer.shutDown ? ", shut down with status " + std::to_string(static_cast<int>(*answer.shutDown)) : "")
         << "}";
}

}  // namespace relauncher

namespace {

using relauncher::CallAccepted;
using relauncher::CallCheckOutcome;
using relauncher::CallRejected;
using relauncher::ErrorLine;
using relauncher::Panel;
using relauncher::RelaunchRun;
using relauncher::RunAnswer;
using relauncher::RunEnd;
using relauncher::RunState;
using Timer = RunAnswer::Timer;

const std::string program = "/opt/tools/editor";

// F1 and F1WhileHidden are one key in two situations, told apart by the flag that deliver passes
// to onF1. The names in the operator below follow this order.
enum class Event { Tick, Escape, F1, F1WhileHidden, Title, Continue, Close, Background, Help, CloseHelp };

std::ostream& operator<<(std::ostream& out, Event event)
{
    static const char* const names[] = {"Tick",  "Escape", "F1",         "F1WhileHidden", "Title",
                                        "Continue", "Close", "Background", "Help",          "CloseHelp"};
    return out << names[static_cast<int>(event)];
}

RunAnswer deliver(RelaunchRun& run, Event event)
{
    switch (event) {
    case Event::Tick:
        return run.onTick();
    case Event::Escape:
        return run.onEscape();
    case Event::F1:
        return run.onF1(true);
    case Event::F1WhileHidden:
        return run.onF1(false);
    case Event::Title:
        return run.onTitleClick();
    case Event::Continue:
        return run.onContinue();
    case Event::Close:
        return run.onClose();
    case Event::Background:
        return run.onInfoBackgroundClick();
    case Event::Help:
        return run.onHelp();
    case Event::CloseHelp:
        return run.onCloseHelp();
    }
    return {};
}

std::vector<Event> ticks(int count)
{
    return std::vector<Event>(static_cast<std::size_t>(count), Event::Tick);
}

// Extends its own copy of the first list, so named lists can be used again. Three ticks plus Title
// and Continue give the count up to 3, then the pause, then the restart.
std::vector<Event> operator+(std::vector<Event> first, const std::vector<Event>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The call line as the checks judged it.
CallCheckOutcome accepted(int pauseCount = 4, bool hideFlag = false, std::string message = {})
{
    return CallAccepted{std::move(message), hideFlag, pauseCount, program};
}

const CallCheckOutcome rejected = CallRejected{ErrorLine::A, "This program does not exist."};

// A run whose checks gave the outcome, after the events.
RelaunchRun runAfter(const CallCheckOutcome& outcome, const std::vector<Event>& events)
{
    // The raw parameters ask for a pause of 10, yet a run built on accepted() launches at tick 4:
    // the run goes by the judged values in the outcome. That outcome has to be given before the
    // events, for a run still in Starting ignores them.
    RelaunchRun run({program, "Back soon", "1", "10"});
    run.validate(outcome);
    for (const Event event : events)
        deliver(run, event);
    return run;
}

// The shown panels, bottom to top.
std::vector<Panel> shownPanels(const RelaunchRun& run)
{
    // Dropping the panels that are not shown keeps the order of the rest, so the last element is
    // the panel on top.
    std::vector<Panel> panels;
    for (const Panel panel : run.panels().order) {
        if (run.shown(panel))
            panels.push_back(panel);
    }
    return panels;
}

// Answers, written as what the window is told to do.
RunAnswer nothing()
{
    return {};
}

RunAnswer timer(Timer change)
{
    RunAnswer answer;
    answer.timer = change;
    return answer;
}

RunAnswer window(bool visible)
{
    RunAnswer answer;
    answer.windowVisible = visible;
    return answer;
}

RunAnswer openInformation()
{
    // The stop belongs to each opening, even after an error or from a run already paused, where no
    // count is running.
    RunAnswer answer = timer(Timer::Stop);
    answer.fillInformation = true;
    return answer;
}

RunAnswer openHelp()
{
    RunAnswer answer;
    answer.helpToTop = true;
    return answer;
}

RunAnswer shutDown(RunEnd end)
{
    RunAnswer answer = timer(Timer::Stop);
    answer.shutDown = end;
    return answer;
}

RunAnswer launchAndShutDown(std::optional<bool> windowVisible = std::nullopt)
{
    // A launch is an end with status Launched plus the launch flag. The visibility is set only
    // when the pause is 2, because the second tick then decides the visibility and launches at
    // once.
    RunAnswer answer = shutDown(RunEnd::Launched);
    answer.launch = true;
    answer.windowVisible = windowVisible;
    return answer;
}

// One event delivered after others: what the window is told, where the run
// then stands and which panels it shows.
struct EventCase {
    const char* name;
    CallCheckOutcome outcome;
    std::vector<Event> before;
    Event event;
    RunAnswer answer;
    RunState state;
    std::vector<Panel> panels;

    friend void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }
};

class RunEvent : public ::testing::TestWithParam<EventCase> {};

// Looks at the answer to the one event under test, then at what that event left behind. State and
// panels are checked even where the answer is empty, since closing the help, for example, changes
// only the panels.
TEST_P(RunEvent, AnswersAndLeavesTheRunWhereItShouldBe)
{
    const EventCase& c = GetParam();
    RelaunchRun run = runAfter(c.outcome, c.before);
    EXPECT_EQ(deliver(run, c.event), c.answer) << c.event;
    EXPECT_EQ(run.state(), c.state);
    EXPECT_EQ(shownPanels(run), c.panels);
    // The count runs in Counting and in no other state, so a pause, a halt or a close that failed
    // to stop it would show here.
    EXPECT_EQ(run.countdown().running(), c.state == RunState::Counting);
}

// Panel stacks from bottom to top. The start panel is in each of them: other panels cover it, and
// it is not taken away.
const std::vector<Panel> start{Panel::Start};
const std::vector<Panel> error{Panel::Start, Panel::Error};
const std::vector<Panel> information{Panel::Start, Panel::Information};
const std::vector<Panel> errorInformation{Panel::Start, Panel::Error, Panel::Information};
const std::vector<Panel> informationHelp{Panel::Start, Panel::Information, Panel::Help};
const std::vector<Panel> errorHelp{Panel::Start, Panel::Error, Panel::Help};
const std::vector<Panel> errorInformationHelp{Panel::Start, Panel::Error, Panel::Information, Panel::Help};

// The event under test comes on top of the earlier ones: LastTickLaunches has three ticks before
// it and delivers the fourth of four. With a pause of 2 the second tick does both jobs, so its
// answer holds the hidden window and the launch together. Continue and F1 do nothing during the
// count, the first because its panel is not on show.
INSTANTIATE_TEST_SUITE_P(
    Counting, RunEvent,
    ::testing::Values(
        EventCase{"FirstTickAnswersNothing", accepted(), {}, Event::Tick, nothing(), RunState::Counting, start},
        EventCase{"SecondTickKeepsAVisibleRunShown", accepted(), ticks(1), Event::Tick, window(true),
                  RunState::Counting, start},
        EventCase{"SecondTickHidesAHiddenRun", accepted(4, true), ticks(1), Event::Tick, window(false),
                  RunState::Counting, start},
        EventCase{"LastTickLaunches", accepted(4), ticks(3), Event::Tick, launchAndShutDown(), RunState::Closing,
                  start},
        EventCase{"PauseTwoDecidesVisibilityAndLaunchesOnOneTick", accepted(2, true), ticks(1), Event::Tick,
                  launchAndShutDown(false), RunState::Closing, start},
        EventCase{"EscapeShowsTheWindow", accepted(4, true), ticks(1), Event::Escape, window(true),
                  RunState::Counting, start},
        EventCase{"F1DoesNothing", accepted(), ticks(1), Event::F1, nothing(), RunState::Counting, start},
        EventCase{"TitlePausesOnTheInformationPanel", accepted(), ticks(1), Event::Title, openInformation(),
                  RunState::Paused, information},
        EventCase{"ContinueIsNotOnShow", accepted(), {}, Event::Continue, nothing(), RunState::Counting, start}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving the pause for the count takes Continue with the information panel on top. A background
// click takes that panel away and the help covers it, and in both cases Continue has no effect
// until the panel is back on top. The click is not a resume: the run stays paused with only the
// start panel on show.
INSTANTIATE_TEST_SUITE_P(
    Paused, RunEvent,
    ::testing::Values(
        EventCase{"TicksChangeNothing", accepted(), {Event::Title}, Event::Tick, nothing(), RunState::Paused,
                  information},
        EventCase{"ContinueRestartsTheCount", accepted(), {Event::Title}, Event::Continue, timer(Timer::Start),
                  RunState::Counting, start},
        EventCase{"CancelCloses", accepted(), {Event::Title}, Event::Close, shutDown(RunEnd::Cancelled),
                  RunState::Closing, information},
        EventCase{"BackgroundClickUncoversTheStartPanelAndStaysPaused", accepted(), {Event::Title}, Event::Background,
                  nothing(), RunState::Paused, start},
        EventCase{"ContinueIsGoneWithThePanel", accepted(), {Event::Title, Event::Background}, Event::Continue,
                  nothing(), RunState::Paused, start},
        EventCase{"TitleAgainOpensThePanelAgain", accepted(), {Event::Title, Event::Background}, Event::Title,
                  openInformation(), RunState::Paused, information},
        EventCase{"HelpCoversTheInformationPanel", accepted(), {Event::Title}, Event::Help, openHelp(),
                  RunState::Paused, informationHelp},
        EventCase{"ContinueUnderTheHelpPanelIsNotPressed", accepted(), {Event::Title, Event::Help}, Event::Continue,
                  nothing(), RunState::Paused, informationHelp},
        EventCase{"CloseHelpUncoversTheInformationPanel", accepted(), {Event::Title, Event::Help}, Event::CloseHelp,
                  nothing(), RunState::Paused, information},
        EventCase{"ContinueAfterTheHelpClosed", accepted(), {Event::Title, Event::Help, Event::CloseHelp},
                  Event::Continue, timer(Timer::Start), RunState::Counting, start},
        EventCase{"F1StillDoesNothing", accepted(), {Event::Title}, Event::F1, nothing(), RunState::Paused,
                  information}),
    [](const auto& info) { return std::string(info.param.name); });

// The information and help panels only cover the error: Title leaves the state at StoppedOnError,
// and Continue has no effect even with its panel on top. F1 opens the help here, unlike in the two
// tables above, but only while the window is visible. Pressed again, it answers with another
// scroll to the top and adds no second panel.
INSTANTIATE_TEST_SUITE_P(
    StoppedOnError, RunEvent,
    ::testing::Values(
        EventCase{"TicksChangeNothing", rejected, {}, Event::Tick, nothing(), RunState::StoppedOnError, error},
        EventCase{"TitleOpensTheInformationPanelOverTheErrorPanel", rejected, {}, Event::Title, openInformation(),
                  RunState::StoppedOnError, errorInformation},
        EventCase{"BackgroundClickUncoversTheErrorPanel", rejected, {Event::Title}, Event::Background, nothing(),
                  RunState::StoppedOnError, error},
        EventCase{"ContinueIsNotOffered", rejected, {Event::Title}, Event::Continue, nothing(),
                  RunState::StoppedOnError, errorInformation},
        EventCase{"OkCloses", rejected, {}, Event::Close, shutDown(RunEnd::CheckFailed), RunState::Closing, error},
        EventCase{"CloseUtilityCloses", rejected, {Event::Title}, Event::Close, shutDown(RunEnd::CheckFailed),
                  RunState::Closing,
                  errorInformation},
        EventCase{"F1OpensTheHelp", rejected, {}, Event::F1, openHelp(), RunState::StoppedOnError, errorHelp},
        EventCase{"F1AgainScrollsTheHelpToTheTop", rejected, {Event::F1}, Event::F1, openHelp(),
                  RunState::StoppedOnError, errorHelp},
        EventCase{"F1OverTheInformationPanel", rejected, {Event::Title}, Event::F1, openHelp(),
                  RunState::StoppedOnError, errorInformationHelp},
        EventCase{"F1WhileTheWindowIsHiddenDoesNothing", rejected, {}, Event::F1WhileHidden, nothing(),
                  RunState::StoppedOnError, error},
        EventCase{"CloseHelpUncoversTheErrorPanel", rejected, {Event::F1}, Event::CloseHelp, nothing(),
                  RunState::StoppedOnError, error},
        EventCase{"HelpFromTheInformationPanel", rejected, {Event::Title}, Event::Help, openHelp(),
                  RunState::StoppedOnError, errorInformationHelp},
        EventCase{"EscapeShowsTheWindow", rejected, {}, Event::Escape, window(true), RunState::StoppedOnError,
                  error}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing is final. A run with a pause of 2 has launched after two ticks, and the other runs were
// closed by hand. Later events get an empty answer, so the shut-down is told once, and the panels
// stay as they stood at the close.
INSTANTIATE_TEST_SUITE_P(
    Closing, RunEvent,
    ::testing::Values(
        EventCase{"TickAfterTheLaunch", accepted(2), ticks(2), Event::Tick, nothing(), RunState::Closing, start},
        EventCase{"EscapeAfterTheLaunch", accepted(2), ticks(2), Event::Escape, nothing(), RunState::Closing, start},
        EventCase{"TitleAfterClose", accepted(), {Event::Title, Event::Close}, Event::Title, nothing(),
                  RunState::Closing, information},
        EventCase{"ContinueAfterClose", accepted(), {Event::Title, Event::Close}, Event::Continue, nothing(),
                  RunState::Closing, information},
        EventCase{"CloseAgain", rejected, {Event::Close}, Event::Close, nothing(), RunState::Closing, error}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows both ways out of Starting. An accepted call hands its judged values to the run and
// starts the timer; a rejected one halts the run, shows the window and stops the timer.
TEST(RelaunchRun, TheChecksStartTheCountOrHaltOnTheError)
{
    RelaunchRun counting({program, "Back soon", "0", "$0A"});
    EXPECT_EQ(counting.state(), RunState::Starting);
    EXPECT_EQ(counting.validate(accepted(10, true, "Back soon")), timer(Timer::Start));
    EXPECT_EQ(counting.state(), RunState::Counting);
    EXPECT_EQ(counting.message(), "Back soon");
    EXPECT_TRUE(counting.hideFlag());
    EXPECT_EQ(counting.pauseCount(), 10);
    EXPECT_FALSE(counting.errorMark());
    EXPECT_FALSE(counting.rejection());
    EXPECT_EQ(shownPanels(counting), start);
    EXPECT_EQ(counting.validate(rejected), nothing()) << "the call line is checked once";

    const CallRejected tooLong{ErrorLine::B, "83 characters exceeds the maximum of 78"};
    RelaunchRun halted({program, "Back soon", "0", "$0A"});
    RunAnswer halt = window(true);
    halt.timer = Timer::Stop;
    EXPECT_EQ(halted.validate(tooLong), halt);
    EXPECT_EQ(halted.state(), RunState::StoppedOnError);
    EXPECT_EQ(halted.rejection(), tooLong);
    EXPECT_TRUE(halted.errorMark());
    EXPECT_FALSE(halted.hideFlag()) << "a hidden run stops visibly";
    // A rejected call hands over no values: the message stays empty although the raw parameter
    // holds one, and the pause count reads 4, whatever the raw text says.
    EXPECT_EQ(halted.message(), "");
    EXPECT_EQ(halted.pauseCount(), 4);
    EXPECT_EQ(shownPanels(halted), error);
}

// Builds a new run for each event, so none can hide the effect of another. Even Close is ignored,
// and the run stays in Starting.
TEST(RelaunchRun, EventsBeforeTheChecksChangeNothing)
{
    for (const Event event : {Event::Tick, Event::Escape, Event::F1, Event::Title, Event::Continue, Event::Close,
                              Event::Background, Event::Help, Event::CloseHelp}) {
        RelaunchRun run({program, "", "", ""});
        EXPECT_EQ(deliver(run, event), nothing()) << event;
        EXPECT_EQ(run.state(), RunState::Starting) << event;
        EXPECT_EQ(shownPanels(run), start) << event;
    }
}

// What the information panel offers each time it is opened.
struct OfferCase {
    const char* name;
    CallCheckOutcome outcome;
    std::vector<Event> events;
    bool continueEnabled;

    friend void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }
};

class InformationOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(InformationOffer, ContinueOnlyWithoutAnError)
{
    const OfferCase& c = GetParam();
    const RelaunchRun run = runAfter(c.outcome, c.events);
    EXPECT_EQ(run.continueEnabled(), c.continueEnabled);
}

// The offer depends on the error and not on how often the panel was opened. It stays false when
// the panel is opened again after a rejection, and true when the run was resumed and paused once
// more.
INSTANTIATE_TEST_SUITE_P(
    Cases, InformationOffer,
    ::testing::Values(OfferCase{"DuringTheCountdown", accepted(), {Event::Title}, true},
                      OfferCase{"AfterAnError", rejected, {Event::Title}, false},
                      OfferCase{"AfterAnErrorOpenedAgain", rejected,
                                {Event::Title, Event::Background, Event::Title}, false},
                      OfferCase{"AfterAResumedCountdown", accepted(),
                                {Event::Title, Event::Continue, Event::Tick, Event::Title}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole runs: at which tick after the start the launch comes, and what each
// tick told the window about its visibility.
struct RunCase {
    const char* name;
    CallCheckOutcome outcome;
    // Delivered ahead of the forty ticks that the test adds; the ticks in this list count too.
    std::vector<Event> events;
    // The ticks counted since the countdown last started, when the launch came.
    int launchTick;
    // The visibility answers of the ticks, in order.
    std::vector<bool> visibility;

    friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }
};

class WholeRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(WholeRun, LaunchesOnceAtTheCount)
{
    const RunCase& c = GetParam();
    RelaunchRun run({program, "", "", ""});
    run.validate(c.outcome);
    int launches = 0;
    int launchTick = 0;
    std::vector<bool> visibility;
    // Forty ticks reach past the latest launch in the table, which comes at 20. The surplus shows
    // that a closed run launches nothing more.
    for (const Event event : c.events + ticks(40)) {
        const RunAnswer answer = deliver(run, event);
        // Escape also answers with a visibility; only the ticks' own decisions belong in the list.
        if (event == Event::Tick && answer.windowVisible)
            visibility.push_back(*answer.windowVisible);
        if (answer.launch) {
            ++launches;
            // Read after the launch, when the count has stopped but kept its value. It counts from
            // the last start, so ticks before a pause are not in it.
            launchTick = run.countdown().ticks();
            EXPECT_EQ(answer.shutDown, RunEnd::Launched);
        }
    }
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(launchTick, c.launchTick);
    EXPECT_EQ(visibility, c.visibility);
    EXPECT_EQ(run.state(), RunState::Closing);
    EXPECT_EQ(run.launchPath(), program);
    EXPECT_EQ(run.callTarget(), '"' + program + '"') << "quoted by the launch";
}

// The visibility is decided at the second tick after each start. PausedAtThreeOfTenWaitsTenMore
// therefore gives two answers, one before the pause and one after it, and launches ten ticks after
// the resume, not after the seven that were left. Escape before the second tick turns that tick's
// answer to true; after it, the false is already given and no later tick decides again. A resume
// keeps the hide flag, so AResumedHiddenRunHidesAgain gives false twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeRun,
    ::testing::Values(
        RunCase{"Default", accepted(), {}, 4, {true}}, RunCase{"Shortest", accepted(2), {}, 2, {true}},
        RunCase{"Longest", accepted(20), {}, 20, {true}}, RunCase{"Hidden", accepted(4, true), {}, 4, {false}},
        RunCase{"EscapeBeforeTheSecondTickKeepsItShown", accepted(4, true), {Event::Tick, Event::Escape}, 4, {true}},
        RunCase{"EscapeAfterTheSecondTickShowsItAgain", accepted(6, true), ticks(3) + std::vector{Event::Escape}, 6,
                {false}},
        RunCase{"PausedAtThreeOfTenWaitsTenMore", accepted(10),
                ticks(3) + std::vector{Event::Title, Event::Continue}, 10, {true, true}},
        RunCase{"AResumedHiddenRunHidesAgain", accepted(10, true),
                ticks(3) + std::vector{Event::Title, Event::Continue}, 10, {false, false}},
        RunCase{"PausedByTheTitleAndResumedAfterTheHelp", accepted(4),
                {Event::Tick, Event::Title, Event::Help, Event::CloseHelp, Event::Continue}, 4, {true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The launch uses the path found by the check, while the call target shows parameter one as it was
// written. The target gets its quotes with the launch, here at the second tick, and the stored
// parameter stays unquoted.
TEST(RelaunchRun, LaunchesThePathTheCheckFoundAndKeepsParameterOneAsWritten)
{
    RelaunchRun run({"prog", "", "", "2"});
    run.validate(CallAccepted{"", false, 2, "/home/user/one/prog"});
    EXPECT_EQ(run.callTarget(), "prog");
    run.onTick();
    EXPECT_TRUE(run.onTick().launch);
    EXPECT_EQ(run.launchPath(), "/home/user/one/prog");
    EXPECT_EQ(run.callTarget(), "\"prog\"");
    EXPECT_EQ(run.parameters().program, "prog");
}

TEST(RelaunchRun, TheRawParametersNeverChange)
{
    const relauncher::CallParameters raw{program, "0", " 0", "$14"};
    RelaunchRun run(raw);
    run.validate(accepted(20));
    for (const Event event : {Event::Title, Event::Background, Event::Title, Event::Continue, Event::Escape})
        deliver(run, event);
    EXPECT_EQ(run.parameters().program, raw.program);
    EXPECT_EQ(run.parameters().message, raw.message);
    EXPECT_EQ(run.parameters().visibility, raw.visibility);
    EXPECT_EQ(run.parameters().pauseCount, raw.pauseCount);
}

}  // namespace

namespace {

// How a run ends, told as the process's exit status.
struct EndCase {
    const char* name;
    CallCheckOutcome outcome;
    std::vector<Event> events;
    // The window then reports that the program could not be started.
    bool launchFails;
    std::optional<RunEnd> end;
    // Compared only when an end is expected; the 0 in the cases without an end is not looked at.
    int exitStatus;

    friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class RunEndTest : public ::testing::TestWithParam<EndCase> {};

// Brings the run to its end through events and, where asked, reports a failed start afterwards.
// That report may change the end only of a run that has launched.
TEST_P(RunEndTest, EndsWithTheStatusThatTellsHow)
{
    const EndCase& c = GetParam();
    RelaunchRun run = runAfter(c.outcome, c.events);
    if (c.launchFails) {
        const RunAnswer answer = run.onLaunchFailed();
        EXPECT_EQ(answer.shutDown.has_value(), c.end == RunEnd::StartFailed);
        EXPECT_FALSE(answer.launch);
    }
    EXPECT_EQ(run.end(), c.end);
    if (c.end) {
        EXPECT_EQ(static_cast<int>(*c.end), c.exitStatus);
    }
}

// TheProgramCouldNotBeStarted first closes as Launched at its second tick; the report then
// replaces that end, so the status goes from 0 to 3. A cancelled run keeps its 2, and a run still
// counting stays without an end.
INSTANTIATE_TEST_SUITE_P(
    Ends, RunEndTest,
    ::testing::Values(
        EndCase{"LaunchedAtTheCount", accepted(2), ticks(2), false, RunEnd::Launched, 0},
        EndCase{"CheckFailedAndOkPressed", rejected, {Event::Close}, false, RunEnd::CheckFailed, 1},
        EndCase{"CheckFailedAndCloseUtilityPressed", rejected, {Event::Title, Event::Close}, false,
                RunEnd::CheckFailed, 1},
        EndCase{"CancelledWhilePaused", accepted(), {Event::Tick, Event::Title, Event::Close}, false,
                RunEnd::Cancelled, 2},
        EndCase{"TheProgramCouldNotBeStarted", accepted(2), ticks(2), true, RunEnd::StartFailed, 3},
        EndCase{"StillCounting", accepted(), ticks(2), false, std::nullopt, 0},
        EndCase{"StillOnTheError", rejected, {Event::Title}, false, std::nullopt, 0},
        // Only a launch can fail to start; a cancelled run stays cancelled.
        EndCase{"NoLaunchNoStartFailure", accepted(), {Event::Title, Event::Close}, true, RunEnd::Cancelled, 2},
        EndCase{"NoStartFailureBeforeTheLaunch", accepted(), ticks(1), true, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

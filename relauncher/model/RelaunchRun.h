#pragma once

#include "relauncher/model/CallLineCheck.h"
#include "relauncher/model/Countdown.h"

#include "common/process/ChildProcess.h"
#include "common/handover/RunRecord.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace relauncher {

// The panels of Boomerun's window. The start panel lies at the bottom and is
// always shown; the others are shown, hidden and brought to the front, and
// the last one brought to the front covers the rest.
enum class Panel { Start, Error, Information, Help };

// Which panels are shown and how they lie over each other.
struct PanelStack {
    // Bottom to top; the start panel first.
    std::vector<Panel> order{Panel::Start, Panel::Error, Panel::Information, Panel::Help};
    // By panel, in the order of the enumeration.
    std::array<bool, 4> shown{true, false, false, false};

    friend bool operator==(const PanelStack&, const PanelStack&) = default;
};

// Where a run stands. The information and help panels lie over the first
// three; which of them is on top is told by RelaunchRun::topPanel().
enum class RunState {
    Starting,        // the call line has not been checked yet
    Counting,        // the countdown runs towards the launch
    Paused,          // the title was clicked: the countdown stopped until Continue
    StoppedOnError,  // the call line failed its checks: only closing is left
    Closing,         // the program was launched, or the user closed Boomerun
    // With a hand-over only:
    WaitingForOldInstance,  // the pause is counted; the old instance has not ended yet
    Confirming,             // the program was started; the hidden window watches it settle
};

// Whether the run came with a hand-over: then it waits for the old instance
// to end before the launch and confirms that the program came up after it.
enum class RunKind { Plain, HandOver };

// How a run ended; each value is the exit status the process ends with.
enum class RunEnd {
    Launched = 0,     // the program was started
    CheckFailed = 1,  // the call line failed its checks and the user closed the error
    Cancelled = 2,    // the user closed Boomerun before the launch
    StartFailed = 3,  // the launch was made but the program could not be started
    DidNotClose = 4,  // the old instance did not end in time and the user closed the error
    StoppedAtOnce = 5,  // the program ended at once with a failure and the user closed the error
};

// What the window does after an event, beyond showing the panels as
// RelaunchRun::panels() tells.
struct RunAnswer {
    enum class Timer { Unchanged, Start, Stop };

    // Show (true) or hide (false) the whole window.
    std::optional<bool> windowVisible;
    // Start: the tick timer runs from now, the count having restarted at zero.
    Timer timer = Timer::Unchanged;
    // The information panel was opened: it shows the raw parameters, and
    // Continue and the close button as RelaunchRun offers them.
    bool fillInformation = false;
    // The help panel was opened: its text starts at the top.
    bool helpToTop = false;
    // Start RelaunchRun::launchPath(); the shutdown follows, or with a
    // hand-over the watch of the started program (settle).
    bool launch = false;
    // Watch the started program for the settle time: its end goes to
    // onProgramEnded, the end of the time to onSettled.
    bool settle = false;
    // The run stopped on a failure: the error panel shows
    // RelaunchRun::failure() and only closing is left.
    bool failureHalt = false;
    // End the process, with the exit status that tells how the run ended.
    std::optional<RunEnd> shutDown;

    friend bool operator==(const RunAnswer&, const RunAnswer&) = default;
};

// One run of Boomerun, from the checked call line to the launch or the close:
// the raw parameters, what the checks made of them, the countdown and the
// panels. The window delivers each event and performs the answer; nothing
// here touches a window or the system.
class RelaunchRun {
public:
    explicit RelaunchRun(CallParameters parameters, RunKind kind = RunKind::Plain);

    // Applies the outcome of the checks: an accepted call line starts the
    // countdown, a rejected one halts on the error panel.
    RunAnswer validate(const CallCheckOutcome& outcome);

    RunAnswer onTick();
    RunAnswer onEscape();
    // windowVisible: whether the window is shown as the key arrives.
    RunAnswer onF1(bool windowVisible);
    RunAnswer onTitleClick();
    RunAnswer onContinue();
    // Cancel/Close, Close Utility, Ok and Error Close.
    RunAnswer onClose();
    // The program the launch answered could not be started.
    RunAnswer onLaunchFailed();
    RunAnswer onInfoBackgroundClick();
    RunAnswer onHelp();
    RunAnswer onCloseHelp();
    // The old instance that handed over has ended (or was already gone).
    RunAnswer onOldInstanceEnded();
    // The bound on waiting for the old instance is reached.
    RunAnswer onWaitBoundReached();
    // The started program ended within the settle time.
    RunAnswer onProgramEnded(const common::ProgramEnd& end);
    // The settle time is over with the program still running.
    RunAnswer onSettled();

    RunState state() const;
    // How the run ended, once it has.
    std::optional<RunEnd> end() const { return end_; }
    const CallParameters& parameters() const { return parameters_; }
    // The failed check, after a rejected call line: the error halt, which
    // nothing but closing leaves.
    const std::optional<CallRejected>& rejection() const { return rejection_; }
    // The message for the start panel; empty for none.
    const std::string& message() const { return message_; }
    bool hideFlag() const { return hideFlag_; }
    int pauseCount() const { return pauseCount_; }
    const Countdown& countdown() const { return countdown_; }
    // The error panel's mark: set by the error halt or a failure halt.
    bool errorMark() const { return rejection_.has_value() || failure_.has_value(); }
    RunKind kind() const { return kind_; }
    // The line the error panel shows after a failure halt; empty before.
    std::string failure() const { return failure_.value_or(std::string()); }
    // What the launch waited for last; None until the launch.
    common::RunWait waitedFor() const { return waitedFor_; }
    // How the started program ended within the settle time, if it did.
    const std::optional<common::ProgramEnd>& programEnd() const { return programEnd_; }
    // The run's line for the run record, once it has ended: when it began,
    // how long it waited before the launch and the started program's id.
    common::RunRecord record(std::chrono::system_clock::time_point began, long long waitedMilliseconds,
                             std::optional<long long> pid) const;
    // The program that passed the checks; quoted once it has been launched.
    const std::string& callTarget() const { return callTarget_; }
    // The path the launch starts: the one the existence check looked at,
    // absolute, so that a later change of the current directory (the save
    // dialog makes one) does not make it name another file.
    const std::string& launchPath() const { return launchPath_; }

    PanelStack panels() const;
    bool shown(Panel panel) const;
    // The shown panel that lies above all other shown ones.
    Panel topPanel() const;

    // Whether the information panel offers Continue: never after an error.
    // Its close button then reads "Close Utility" rather than "Cancel/Close".
    bool continueEnabled() const { return !rejection_ && !failure_; }

private:
    // Before the checks and once closing, events change nothing.
    bool live() const;
    RunAnswer startCountdown();
    RunAnswer errorHalt(const CallRejected& rejected);
    RunAnswer showInfoPanel();
    RunAnswer showHelpPanel();
    RunAnswer launchAnswer(common::RunWait waitedFor);
    RunAnswer failureHalt(std::string line, RunEnd end);
    void show(Panel panel);
    void hide(Panel panel);

    CallParameters parameters_;
    RunKind kind_ = RunKind::Plain;
    // Set at once for a plain run, which has no old instance to wait for.
    bool oldInstanceEnded_ = true;
    // Starting, Counting, Paused, WaitingForOldInstance or Confirming; the
    // error halt is told by rejection_, the failure halt by failure_ and the
    // close by end_.
    RunState phase_ = RunState::Starting;
    std::optional<RunEnd> end_;
    std::optional<CallRejected> rejection_;
    std::optional<std::string> failure_;
    // How closing ends the run after the failure halt.
    RunEnd failureEnd_ = RunEnd::CheckFailed;
    common::RunWait waitedFor_ = common::RunWait::None;
    std::optional<common::ProgramEnd> programEnd_;
    std::string message_;
    bool hideFlag_ = false;
    int pauseCount_ = common::call_line::defaultPause;
    std::string callTarget_;
    std::string launchPath_;
    Countdown countdown_;

    // Bottom to top. The start panel is always shown and the error panel
    // exactly after the error halt; these tell the other two.
    std::vector<Panel> order_{Panel::Start, Panel::Error, Panel::Information, Panel::Help};
    bool informationShown_ = false;
    bool helpShown_ = false;
};

}  // namespace relauncher

#pragma once

#include "relauncher/model/CallLineCheck.h"
#include "relauncher/model/Countdown.h"

#include <array>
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
};

// How a run ended; each value is the exit status the process ends with.
enum class RunEnd {
    Launched = 0,     // the program was started
    CheckFailed = 1,  // the call line failed its checks and the user closed the error
    Cancelled = 2,    // the user closed Boomerun before the launch
    StartFailed = 3,  // the launch was made but the program could not be started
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
    // Start RelaunchRun::launchPath(); the shutdown follows.
    bool launch = false;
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
    explicit RelaunchRun(CallParameters parameters);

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
    // The error panel's mark: set by the error halt.
    bool errorMark() const { return rejection_.has_value(); }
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
    bool continueEnabled() const { return !rejection_; }

private:
    // Before the checks and once closing, events change nothing.
    bool live() const;
    RunAnswer startCountdown();
    RunAnswer errorHalt(const CallRejected& rejected);
    RunAnswer showInfoPanel();
    RunAnswer showHelpPanel();
    void show(Panel panel);
    void hide(Panel panel);

    CallParameters parameters_;
    // Starting, Counting or Paused; the error halt is told by rejection_ and
    // the close by end_.
    RunState phase_ = RunState::Starting;
    std::optional<RunEnd> end_;
    std::optional<CallRejected> rejection_;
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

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
// the raw parameters, what the checks made of them, the countdown, the
// panels, and the counts of prints and saves. The window delivers each event
// and performs the answer; nothing here touches a window or the system.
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
    void onPrintDone();
    void onSaveDone();

    RunState state() const { return state_; }
    // How the run ended, once it has.
    std::optional<RunEnd> end() const { return end_; }
    const CallParameters& parameters() const { return parameters_; }
    // The failed check, after a rejected call line.
    const std::optional<CallRejected>& rejection() const { return rejection_; }
    // The message for the start panel; empty for none.
    const std::string& message() const { return message_; }
    bool hideFlag() const { return hideFlag_; }
    int pauseCount() const { return pauseCount_; }
    const Countdown& countdown() const { return countdown_; }
    // Set by the error halt, cleared when the countdown resumes.
    bool errorMark() const { return errorMark_; }
    // The program that passed the checks; quoted once it has been launched.
    const std::string& callTarget() const { return callTarget_; }
    // The path the launch starts: the one the existence check looked at,
    // absolute, so that a later change of the current directory (the save
    // dialog makes one) does not make it name another file.
    const std::string& launchPath() const { return launchPath_; }

    const PanelStack& panels() const { return panels_; }
    bool shown(Panel panel) const;
    // The shown panel that lies above all other shown ones.
    Panel topPanel() const;

    // What the information panel offers, as set when it was last opened.
    bool continueEnabled() const { return continueEnabled_; }
    const std::string& closeCaption() const { return closeCaption_; }

    int printCount() const { return printCount_; }
    int saveCount() const { return saveCount_; }
    // The Print and Save to File captions, with the count once there is one.
    std::string printCaption() const;
    std::string saveCaption() const;

private:
    // Before the checks and once closing, events change nothing.
    bool live() const;
    RunAnswer startCountdown();
    RunAnswer errorHalt();
    RunAnswer showInfoPanel();
    RunAnswer showHelpPanel();
    void show(Panel panel);
    void hide(Panel panel);

    CallParameters parameters_;
    RunState state_ = RunState::Starting;
    std::optional<RunEnd> end_;
    std::optional<CallRejected> rejection_;
    std::string message_;
    bool hideFlag_ = false;
    int pauseCount_ = common::call_line::defaultPause;
    std::string callTarget_;
    std::string launchPath_;
    Countdown countdown_;
    bool errorMark_ = false;

    PanelStack panels_;

    bool continueEnabled_ = true;
    std::string closeCaption_ = "Cancel/Close";

    int printCount_ = 0;
    int saveCount_ = 0;
};

}  // namespace relauncher

/*
 * Turns each event of a restart run into a RunAnswer that the window carries out. Handlers check
 * the state first and return an empty answer when the event does not apply, so late or repeated
 * events are harmless. validate comes first and starts the countdown; its last tick leads to
 * launchAnswer, directly or, with a hand-over, once the old instance has ended as well. A plain
 * run ends there, while a hand-over stays in Confirming until onSettled or onProgramEnded. Both
 * kinds of halt show the error panel and leave only onClose, and record sums up the run from the
 * same fields.
 */
#include "relauncher/model/RelaunchRun.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

namespace relauncher {

RelaunchRun::RelaunchRun(CallParameters parameters, RunKind kind)
    : parameters_(std::move(parameters)), kind_(kind), oldInstanceEnded_(kind == RunKind::Plain)
{
}

// The order of the tests is the rule: an end outranks an error, and an error outranks phase_.
// rejection_ stays set after the error is closed, yet the state is then Closing; after a failure
// halt phase_ is Paused, yet the state is StoppedOnError.
RunState RelaunchRun::state() const
{
    if (end_)
        return RunState::Closing;
    if (rejection_ || failure_)
        return RunState::StoppedOnError;
    return phase_;
}

bool RelaunchRun::live() const
{
    // While confirming, the window is hidden and the run takes no user events.
    const RunState now = state();
    return now != RunState::Starting && now != RunState::Closing && now != RunState::Confirming;
}

RunAnswer RelaunchRun::validate(const CallCheckOutcome& outcome)
{
    if (state() != RunState::Starting)
        return {};
    if (const auto* rejected = std::get_if<CallRejected>(&outcome))
        return errorHalt(*rejected);
    const auto& accepted = std::get<CallAccepted>(outcome);
    callTarget_ = parameters_.program;
    launchPath_ = accepted.program;
    message_ = accepted.message;
    hideFlag_ = accepted.hideFlag;
    pauseCount_ = accepted.pauseCount;
    return startCountdown();
}

RunAnswer RelaunchRun::startCountdown()
{
    phase_ = RunState::Counting;
    // Continue comes through here too, so the whole pause is counted again: with a count of 4,
    // stopping after tick 3 still means 4 more ticks.
    countdown_.start(pauseCount_);
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Start;
    return answer;
}

RunAnswer RelaunchRun::errorHalt(const CallRejected& rejected)
{
    rejection_ = rejected;
    countdown_.stop();
    hideFlag_ = false;
    show(Panel::Error);
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Stop;
    answer.windowVisible = true;
    return answer;
}

RunAnswer RelaunchRun::onTick()
{
    RunAnswer answer;
    if (state() != RunState::Counting)
        return answer;
    const Countdown::TickAnswer tick = countdown_.tick(hideFlag_);
    answer.windowVisible = tick.windowVisible;
    if (tick.launch) {
        // The pause is a minimum: with the old instance still running, the launch is left to
        // onOldInstanceEnded.
        if (!oldInstanceEnded_) {
            // The window goes on showing the message until the old instance ends.
            phase_ = RunState::WaitingForOldInstance;
            answer.timer = RunAnswer::Timer::Stop;
            return answer;
        }
        // Copied field by field so that this tick's visibility survives unless the launch sets its
        // own. With a count of 2 and no hide flag the tick answers true; a plain launch keeps
        // that, a hand-over replaces it with false.
        const RunAnswer launch = launchAnswer(common::RunWait::Pause);
        answer.timer = launch.timer;
        answer.launch = launch.launch;
        answer.settle = launch.settle;
        answer.shutDown = launch.shutDown;
        if (launch.windowVisible)
            answer.windowVisible = launch.windowVisible;
    }
    return answer;
}

RunAnswer RelaunchRun::launchAnswer(common::RunWait waitedFor)
{
    waitedFor_ = waitedFor;
    // Quotes the target in place, so this must run only once per run. The callers ensure it by
    // their state tests, since neither Counting nor WaitingForOldInstance can be reached again
    // after a launch.
    callTarget_ = '"' + callTarget_ + '"';
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Stop;
    answer.launch = true;
    if (kind_ == RunKind::HandOver) {
        phase_ = RunState::Confirming;
        answer.windowVisible = false;
        answer.settle = true;
        return answer;
    }
    // Set before the window has tried the start, which is why onLaunchFailed may still replace it.
    end_ = RunEnd::Launched;
    answer.shutDown = end_;
    return answer;
}

RunAnswer RelaunchRun::onOldInstanceEnded()
{
    if (oldInstanceEnded_)
        return {};
    // Remembered in whatever state the run is. If the old instance ends during the pause or while
    // the run is stopped, the last tick later launches without a further wait.
    oldInstanceEnded_ = true;
    if (state() != RunState::WaitingForOldInstance)
        return {};
    return launchAnswer(common::RunWait::OldInstance);
}

RunAnswer RelaunchRun::onWaitBoundReached()
{
    // The bound also applies while the pause is being counted or is stopped, not just in
    // WaitingForOldInstance. A plain run never gets past the first test.
    if (oldInstanceEnded_ || !live() || rejection_ || failure_)
        return {};
    return failureHalt("The program did not close.", RunEnd::DidNotClose);
}

RunAnswer RelaunchRun::onProgramEnded(const common::ProgramEnd& end)
{
    if (state() != RunState::Confirming)
        return {};
    programEnd_ = end;
    if (end.signal)
        return failureHalt("The program stopped at once by signal " + std::to_string(*end.signal) + ".",
                           RunEnd::StoppedAtOnce);
    // A missing status counts as 0, so the status is read below only when it is present. Status 3,
    // for example, halts with "The program stopped at once with status 3."
    if (end.status.value_or(0) != 0)
        return failureHalt("The program stopped at once with status " + std::to_string(*end.status) + ".",
                           RunEnd::StoppedAtOnce);
    // Ending well at once is a start too (a program that hands its work on).
    return onSettled();
}

RunAnswer RelaunchRun::onSettled()
{
    if (state() != RunState::Confirming)
        return {};
    end_ = RunEnd::Launched;
    RunAnswer answer;
    answer.shutDown = end_;
    return answer;
}

RunAnswer RelaunchRun::failureHalt(std::string line, RunEnd end)
{
    failure_ = std::move(line);
    failureEnd_ = end;
    // Out of the confirmation or the wait; the panels take user events again.
    phase_ = RunState::Paused;
    countdown_.stop();
    hideFlag_ = false;
    show(Panel::Error);
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Stop;
    answer.windowVisible = true;
    answer.failureHalt = true;
    return answer;
}

RunAnswer RelaunchRun::onEscape()
{
    RunAnswer answer;
    if (!live())
        return answer;
    // Read again at the second tick, so the window stays shown to the end.
    hideFlag_ = false;
    answer.windowVisible = true;
    return answer;
}

RunAnswer RelaunchRun::onF1(bool windowVisible)
{
    // The error panel need only be shown, not on top, so F1 also works with the information panel
    // lying over it.
    if (!live() || !windowVisible || !shown(Panel::Error))
        return {};
    return showHelpPanel();
}

RunAnswer RelaunchRun::onTitleClick()
{
    if (!live())
        return {};
    return showInfoPanel();
}

RunAnswer RelaunchRun::showInfoPanel()
{
    countdown_.stop();
    // Leaving WaitingForOldInstance means that the old instance's end no longer launches by
    // itself; Continue and a new full pause are needed. After a rejected call line phase_ is still
    // Starting and stays so.
    if (phase_ == RunState::Counting || phase_ == RunState::WaitingForOldInstance)
        phase_ = RunState::Paused;
    show(Panel::Information);
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Stop;
    answer.fillInformation = true;
    return answer;
}

RunAnswer RelaunchRun::onContinue()
{
    // Offered only on the information panel while it is on top, and never
    // after an error.
    if (!live() || topPanel() != Panel::Information || !continueEnabled())
        return {};
    hide(Panel::Information);
    return startCountdown();
}

RunAnswer RelaunchRun::onClose()
{
    if (!live())
        return {};
    // A rejected call line ends with status 1, a failure halt with the 4 or 5 stored in
    // failureEnd_, and a close without an error with 2.
    end_ = rejection_ ? RunEnd::CheckFailed : failure_ ? failureEnd_ : RunEnd::Cancelled;
    countdown_.stop();
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Stop;
    answer.shutDown = end_;
    return answer;
}

RunAnswer RelaunchRun::onLaunchFailed()
{
    // A plain run has already ended as Launched by now, while a hand-over is still Confirming;
    // both are accepted, and status 3 replaces the 0.
    if (end_ != RunEnd::Launched && state() != RunState::Confirming)
        return {};
    end_ = RunEnd::StartFailed;
    RunAnswer answer;
    answer.shutDown = end_;
    return answer;
}

RunAnswer RelaunchRun::onInfoBackgroundClick()
{
    // What lay below shows again; the countdown stays stopped.
    if (live())
        hide(Panel::Information);
    return {};
}

RunAnswer RelaunchRun::onHelp()
{
    if (!live())
        return {};
    return showHelpPanel();
}

RunAnswer RelaunchRun::showHelpPanel()
{
    // Unlike the information panel, the help leaves the countdown running, so the launch can come
    // while it is open.
    show(Panel::Help);
    RunAnswer answer;
    answer.helpToTop = true;
    return answer;
}

RunAnswer RelaunchRun::onCloseHelp()
{
    if (live())
        hide(Panel::Help);
    return {};
}

bool RelaunchRun::shown(Panel panel) const
{
    switch (panel) {
    case Panel::Start:
        return true;
    case Panel::Error:
        // Derived from the halts rather than kept as a flag, so the panel cannot disagree with the
        // run's state.
        return rejection_.has_value() || failure_.has_value();
    case Panel::Information:
        return informationShown_;
    case Panel::Help:
        return helpShown_;
    }
    return false;
}

PanelStack RelaunchRun::panels() const
{
    PanelStack stack;
    stack.order = order_;
    for (const Panel panel : order_)
        stack.shown[static_cast<std::size_t>(panel)] = shown(panel);
    return stack;
}

Panel RelaunchRun::topPanel() const
{
    const std::vector<Panel>& order = order_;
    // Searched from the top down. The start panel counts as shown always, so a search that finds
    // no other panel ends there.
    const auto top = std::find_if(order.rbegin(), order.rend(), [this](Panel panel) { return shown(panel); });
    return top == order.rend() ? Panel::Start : *top;
}

void RelaunchRun::show(Panel panel)
{
    // Brought to the front, then shown; the error panel shows by the error
    // halt alone.
    order_.erase(std::find(order_.begin(), order_.end(), panel));
    order_.push_back(panel);
    if (panel == Panel::Information)
        informationShown_ = true;
    else if (panel == Panel::Help)
        helpShown_ = true;
}

void RelaunchRun::hide(Panel panel)
{
    // The error panel is never hidden: nothing but closing leaves the halt.
    if (panel == Panel::Information)
        informationShown_ = false;
    else if (panel == Panel::Help)
        helpShown_ = false;
}

common::RunRecord RelaunchRun::record(std::chrono::system_clock::time_point began, long long waitedMilliseconds,
                                      std::optional<long long> pid) const
{
    common::RunRecord record;
    record.began = began;
    record.program = parameters_.program;
    record.message = parameters_.message;
    record.visibility = parameters_.visibility;
    record.pause = parameters_.pauseCount;
    record.handOver = kind_ == RunKind::HandOver;
    record.waitedMilliseconds = waitedMilliseconds;
    record.waitedFor = waitedFor_;
    if (programEnd_) {
        record.programStatus = programEnd_->status;
        record.programSignal = programEnd_->signal;
    }
    record.pid = pid;
    // A run that has not ended is recorded as Cancelled, with status 2.
    const RunEnd end = end_.value_or(RunEnd::Cancelled);
    record.status = static_cast<int>(end);
    switch (end) {
    case RunEnd::Launched:
        // Status 0 covers both kinds of run; the outcome tells a start that was watched from one
        // that was merely made.
        record.outcome = record.handOver ? common::RunOutcome::Confirmed : common::RunOutcome::Started;
        break;
    case RunEnd::CheckFailed:
        record.outcome = common::RunOutcome::CallLineRefused;
        break;
    case RunEnd::Cancelled:
        record.outcome = common::RunOutcome::Cancelled;
        break;
    case RunEnd::StartFailed:
        record.outcome = common::RunOutcome::StartFailed;
        break;
    case RunEnd::DidNotClose:
        record.outcome = common::RunOutcome::DidNotClose;
        break;
    case RunEnd::StoppedAtOnce:
        record.outcome = common::RunOutcome::StoppedAtOnce;
        break;
    }
    return record;
}

}  // namespace relauncher

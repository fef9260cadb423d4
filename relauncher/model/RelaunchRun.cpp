#include "relauncher/model/RelaunchRun.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

namespace relauncher {

namespace {

std::size_t indexOf(Panel panel)
{
    return static_cast<std::size_t>(panel);
}

std::string withCount(const std::string& caption, int count)
{
    return count == 0 ? caption : caption + " [" + std::to_string(count) + "]";
}

}  // namespace

RelaunchRun::RelaunchRun(CallParameters parameters) : parameters_(std::move(parameters)) {}

bool RelaunchRun::live() const
{
    return state_ != RunState::Starting && state_ != RunState::Closing;
}

RunAnswer RelaunchRun::validate(const CallCheckOutcome& outcome)
{
    if (state_ != RunState::Starting)
        return {};
    if (const auto* rejected = std::get_if<CallRejected>(&outcome)) {
        rejection_ = *rejected;
        return errorHalt();
    }
    const auto& accepted = std::get<CallAccepted>(outcome);
    callTarget_ = parameters_.program;
    launchPath_ = accepted.program;
    message_ = accepted.message;
    hideFlag_ = accepted.hideFlag;
    pauseCount_ = accepted.pauseCount;
    hide(Panel::Error);
    errorMark_ = false;
    return startCountdown();
}

RunAnswer RelaunchRun::startCountdown()
{
    state_ = RunState::Counting;
    countdown_.start(pauseCount_);
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Start;
    return answer;
}

RunAnswer RelaunchRun::errorHalt()
{
    state_ = RunState::StoppedOnError;
    countdown_.stop();
    hideFlag_ = false;
    errorMark_ = true;
    show(Panel::Error);
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Stop;
    answer.windowVisible = true;
    return answer;
}

RunAnswer RelaunchRun::onTick()
{
    RunAnswer answer;
    if (state_ != RunState::Counting)
        return answer;
    const Countdown::TickAnswer tick = countdown_.tick(hideFlag_);
    answer.windowVisible = tick.windowVisible;
    if (tick.launch) {
        state_ = RunState::Closing;
        callTarget_ = '"' + callTarget_ + '"';
        answer.timer = RunAnswer::Timer::Stop;
        answer.launch = true;
        end_ = RunEnd::Launched;
        answer.shutDown = end_;
    }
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
    if (state_ == RunState::Counting)
        state_ = RunState::Paused;
    const bool afterError = shown(Panel::Error) || errorMark_;
    continueEnabled_ = !afterError;
    closeCaption_ = afterError ? "Close Utility" : "Cancel/Close";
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
    if (!live() || topPanel() != Panel::Information || !continueEnabled_)
        return {};
    hide(Panel::Error);
    errorMark_ = false;
    hide(Panel::Information);
    return startCountdown();
}

RunAnswer RelaunchRun::onClose()
{
    if (!live())
        return {};
    end_ = state_ == RunState::StoppedOnError ? RunEnd::CheckFailed : RunEnd::Cancelled;
    state_ = RunState::Closing;
    countdown_.stop();
    RunAnswer answer;
    answer.timer = RunAnswer::Timer::Stop;
    answer.shutDown = end_;
    return answer;
}

RunAnswer RelaunchRun::onLaunchFailed()
{
    if (end_ != RunEnd::Launched)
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

void RelaunchRun::onPrintDone()
{
    ++printCount_;
}

void RelaunchRun::onSaveDone()
{
    ++saveCount_;
}

bool RelaunchRun::shown(Panel panel) const
{
    return panels_.shown[indexOf(panel)];
}

Panel RelaunchRun::topPanel() const
{
    const std::vector<Panel>& order = panels_.order;
    const auto top = std::find_if(order.rbegin(), order.rend(), [this](Panel panel) { return shown(panel); });
    return top == order.rend() ? Panel::Start : *top;
}

std::string RelaunchRun::printCaption() const
{
    return withCount(" Print", printCount_);
}

std::string RelaunchRun::saveCaption() const
{
    return withCount(" Save to File", saveCount_);
}

void RelaunchRun::show(Panel panel)
{
    // Brought to the front, then shown.
    std::vector<Panel>& order = panels_.order;
    order.erase(std::find(order.begin(), order.end(), panel));
    order.push_back(panel);
    panels_.shown[indexOf(panel)] = true;
}

void RelaunchRun::hide(Panel panel)
{
    panels_.shown[indexOf(panel)] = false;
}

}  // namespace relauncher

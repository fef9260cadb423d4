#include "relauncher/model/RelaunchRun.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

namespace relauncher {

namespace {

}  // namespace

RelaunchRun::RelaunchRun(CallParameters parameters) : parameters_(std::move(parameters)) {}

RunState RelaunchRun::state() const
{
    if (end_)
        return RunState::Closing;
    if (rejection_)
        return RunState::StoppedOnError;
    return phase_;
}

bool RelaunchRun::live() const
{
    const RunState now = state();
    return now != RunState::Starting && now != RunState::Closing;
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
    if (phase_ == RunState::Counting)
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
    end_ = rejection_ ? RunEnd::CheckFailed : RunEnd::Cancelled;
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

bool RelaunchRun::shown(Panel panel) const
{
    switch (panel) {
    case Panel::Start:
        return true;
    case Panel::Error:
        return rejection_.has_value();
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

}  // namespace relauncher

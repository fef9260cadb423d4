/*
 * Keeps the accepted call values, the string composed from them and the button states, and updates
 * them as window events arrive. Text edits only re-evaluate an Accept button, while accepting or
 * choosing a value stores it and runs compose(), which rebuilds the string from all current
 * values. Each handler returns what the window must do next; button states are read separately
 * through the accessors.
 */
#include "test_caller/model/PreparedCall.h"

#include "test_caller/model/CallComposer.h"
#include "test_caller/model/DefaultCallProgram.h"
#include "test_caller/model/EntryRules.h"

#include <utility>

namespace test_caller {

PreparedCall::PreparedCall(std::string ownPath, FileCheck fileExists)
    : ownPath_(std::move(ownPath)), fileExists_(std::move(fileExists))
{
    // The parameter has been moved from by now, so the member is read.
    const std::string defaultProgram = defaultCallProgram(ownPath_);
    if (fileExists_(defaultProgram))
        callProg_ = defaultProgram;
}

CallAnswer PreparedCall::onStart()
{
    return compose();
}

CallAnswer PreparedCall::onCallProgEdited(const std::string& field)
{
    const PathEntryState state = pathEntryState(field);
    callProgAcceptEnabled_ = state.acceptEnabled;
    return {.beep = state.beep};
}

CallAnswer PreparedCall::onAcceptCallProg(const std::string& field)
{
    // A program that is not there disables the call even when an earlier
    // accepted one still is.
    makeCallEnabled_ = fileExists_(field);
    if (!makeCallEnabled_)
        return {};
    callProg_ = field;
    return compose();
}

CallAnswer PreparedCall::onCallProgChosen(const std::string& path)
{
    // Without the Accept step, so the call keeps whatever state it had.
    callProg_ = path;
    return compose();
}

CallAnswer PreparedCall::onCallBackEdited(const std::string& field)
{
    const PathEntryState state = pathEntryState(field);
    callBackAcceptEnabled_ = state.acceptEnabled;
    return {.beep = state.beep};
}

CallAnswer PreparedCall::onAcceptCallBack(const std::string& field)
{
    // A missing file turns off this field's own Accept until the next edit; the call stays as it
    // was and the earlier value is kept.
    callBackAcceptEnabled_ = fileExists_(field);
    if (!callBackAcceptEnabled_)
        return {};
    callBackProg_ = field;
    return compose();
}

CallAnswer PreparedCall::onCallBackChosen(const std::string& path)
{
    callBackProg_ = path;
    return compose();
}

CallAnswer PreparedCall::onMessageEdited(const std::string& field)
{
    // The qualified name reaches the free function, which the member of the same name hides here.
    messageAcceptEnabled_ = test_caller::messageAcceptEnabled(field, callMessage_);
    return {};
}

CallAnswer PreparedCall::onAcceptMessage(const std::string& field)
{
    callMessage_ = field;
    messageAcceptEnabled_ = false;
    return compose();
}

CallAnswer PreparedCall::onVisibilityChosen(int visibleIndex)
{
    visibleIndex_ = visibleIndex;
    return compose();
}

CallAnswer PreparedCall::onPauseMoved(int pausePosition)
{
    // Stored at once, so any composition, such as accepting a message, uses it even before Apply.
    pausePosition_ = pausePosition;
    pauseApplyEnabled_ = true;
    return {};
}

CallAnswer PreparedCall::onApplyPause()
{
    pauseApplyEnabled_ = false;
    return compose();
}

CallAnswer PreparedCall::onMakeCall()
{
    // Asked again at the moment of the call, because the file may have gone since it was accepted.
    if (fileExists_(callProg_))
        return {.launch = true};
    // Only a successful onAcceptCallProg turns this on again.
    makeCallEnabled_ = false;
    return {.programMissing = true};
}

CallAnswer PreparedCall::compose()
{
    callString_ = composeCallString({callProg_, callBackProg_, callMessage_, visibleIndex_, pausePosition_});
    return {.composed = true};
}

}  // namespace test_caller

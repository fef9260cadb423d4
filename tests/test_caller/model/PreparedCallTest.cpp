/*
 * Drives a PreparedCall through sequences of user events and checks what each one answers and
 * leaves behind. A table row lists the steps that come first and the one event under test; deliver
 * turns each of them into a handler call on the same object, so state builds up as it would in the
 * running panel. After the last event the answer, the call string and the enabled state of five
 * buttons are compared. File lookups go to a fixed set of names, so no test depends on the disk.
 * Two plain tests cover the state right after construction and a longer sequence.
 */
#include "test_caller/model/PreparedCall.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace test_caller {

// Has to stand in the namespace of CallAnswer, because GoogleTest finds PrintTo by
// argument-dependent lookup. Only the flags that are set are printed, so an answer without effect
// shows as "{ }".
void PrintTo(const CallAnswer& answer, std::ostream* out)
{
    *out << "{" << (answer.beep ? " beep" : "") << (answer.composed ? " composed" : "")
         << (answer.launch ? " launch" : "") << (answer.programMissing ? " program missing" : "") << " }";
}

}  // namespace test_caller

namespace {

using test_caller::CallAnswer;
using test_caller::PreparedCall;

#ifdef _WIN32
// The two paths share a directory, since the object looks for Boomerun beside the own path it is
// given. They must change together.
const std::string ownPath = "C:\\Tools\\Boomprobe.exe";
const std::string boomerun = "C:\\Tools\\Boomerun.exe";
#else
const std::string ownPath = "/opt/tools/Boomprobe";
const std::string boomerun = "/opt/tools/Boomerun";
#endif
const std::string editor = "/usr/bin/editor";
const std::string missing = "/usr/bin/missing";

// The files the rules may find.
PreparedCall::FileCheck filesThere(std::set<std::string> files)
{
    // The set is moved into the closure, so the check owns its names and stays valid after this
    // function returns. A path is found only if it matches a name exactly.
    return [files = std::move(files)](const std::string& path) { return files.contains(path); };
}

enum class Event {
    Start,
    CallProgEdited,
    AcceptCallProg,
    CallProgChosen,
    CallBackEdited,
    AcceptCallBack,
    CallBackChosen,
    MessageEdited,
    AcceptMessage,
    VisibilityChosen,
    PauseMoved,
    ApplyPause,
    MakeCall,
};

// One event with the field text or the number it carries.
struct Step {
    // The event decides which of the two values is used; deliver ignores the other one, and both
    // for events such as Start.
    Event event;
    std::string text;
    int number = 0;
};

// The default text also serves the events that carry nothing, as in step(Event::Start). The
// overload with a number has no default, which keeps such a call unambiguous.
Step step(Event event, std::string text = {})
{
    return {event, std::move(text)};
}

// A literal 0, as in step(Event::VisibilityChosen, 0), lands here because int is an exact match,
// while the text overload would need a conversion to std::string.
Step step(Event event, int number)
{
    return {event, {}, number};
}

CallAnswer deliver(PreparedCall& call, const Step& s)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // an Event added without a case.
    switch (s.event) {
    case Event::Start:
        return call.onStart();
    case Event::CallProgEdited:
        return call.onCallProgEdited(s.text);
    case Event::AcceptCallProg:
        return call.onAcceptCallProg(s.text);
    case Event::CallProgChosen:
        return call.onCallProgChosen(s.text);
    case Event::CallBackEdited:
        return call.onCallBackEdited(s.text);
    case Event::AcceptCallBack:
        return call.onAcceptCallBack(s.text);
    case Event::CallBackChosen:
        return call.onCallBackChosen(s.text);
    case Event::MessageEdited:
        return call.onMessageEdited(s.text);
    case Event::AcceptMessage:
        return call.onAcceptMessage(s.text);
    case Event::VisibilityChosen:
        return call.onVisibilityChosen(s.number);
    case Event::PauseMoved:
        return call.onPauseMoved(s.number);
    case Event::ApplyPause:
        return call.onApplyPause();
    case Event::MakeCall:
        return call.onMakeCall();
    }
    // Reached only by a value that no case handles. The empty answer equals that of an event
    // without effect, so a forgotten case can look like a quiet event.
    return {};
}

// What each button may do next: the program-to-call's Accept, the call-back's
// Accept, the message's Accept, Apply and "Make the Call".
struct Buttons {
    // The tables fill these flags by position, so reordering them would silently change the
    // meaning of each row: {false, false, false, false, true} says that only the call can be made.
    bool callProgAccept;
    bool callBackAccept;
    bool messageAccept;
    bool pauseApply;
    bool makeCall;

    friend bool operator==(const Buttons&, const Buttons&) = default;
    // Prints the flags as digits in the order of declaration, so {00011} means that Apply and the
    // call are enabled.
    friend void PrintTo(const Buttons& b, std::ostream* out)
    {
        *out << "{" << b.callProgAccept << b.callBackAccept << b.messageAccept << b.pauseApply << b.makeCall << "}";
    }
};

Buttons buttons(const PreparedCall& call)
{
    return {call.callProgAcceptEnabled(), call.callBackAcceptEnabled(), call.messageAcceptEnabled(),
            call.pauseApplyEnabled(), call.makeCallEnabled()};
}

CallAnswer composed()
{
    // The flags not named keep their defaults, so a comparison with this answer also demands that
    // there is no beep, no launch and no missing program.
    return {.composed = true};
}

// After the steps before it, one event: the answer, the call string it leaves
// and the buttons it leaves.
struct EventCase {
    const char* name;
    bool boomerunThere;
    std::vector<Step> before;
    Step event;
    CallAnswer answer;
    // Empty when neither the steps before nor the event composed anything, as in the rows that
    // only type into a field without a Start.
    std::string callString;
    Buttons buttons;

    friend void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }
};

class CallEvent : public ::testing::TestWithParam<EventCase> {};

TEST_P(CallEvent, AnswersAndOffersTheButtons)
{
    const EventCase& c = GetParam();
    // The editor and the own program are there in every row and only Boomerun varies. The path
    // called missing is never added, which is what makes it missing.
    std::set<std::string> files{editor, ownPath};
    if (c.boomerunThere)
        files.insert(boomerun);
    // The set must be complete at this point, because the constructor already looks for Boomerun
    // and the closure holds its own copy.
    PreparedCall call(ownPath, filesThere(files));
    // The answers of the preparing steps are not checked; only their effect on the object counts.
    for (const Step& s : c.before)
        deliver(call, s);
    // Must come before the checks below, which read the state that this event leaves.
    EXPECT_EQ(deliver(call, c.event), c.answer);
    EXPECT_EQ(call.callString(), c.callString);
    EXPECT_EQ(call.callStringLength(), c.callString.size());
    EXPECT_EQ(buttons(call), c.buttons);
}

// The string constants of this file are initialized from top to bottom, so these two must stay
// above the strings joined from them.
const std::string q = "\"";
const std::string unset = "\"?\"";
// The call string of a fresh start, with and without Boomerun found.
const std::string freshCall = q + boomerun + q + " " + unset + " 0 1 4";
const std::string freshWithout = unset + " " + unset + " 0 1 4";

// Accepting checks that the file exists, while choosing takes the path unchecked: a chosen missing
// program is composed all the same. The two Accept buttons fail differently. A missing program
// keeps its Accept and disables the call, whereas a missing call-back loses its Accept and leaves
// the call enabled. Once disabled, the call comes back when an existing program is accepted, not
// when one is chosen.
INSTANTIATE_TEST_SUITE_P(
    Paths, CallEvent,
    ::testing::Values(
        EventCase{"FreshStartWithBoomerun", true, {}, step(Event::Start), composed(), freshCall,
                  {false, false, false, false, true}},
        EventCase{"FreshStartWithoutBoomerun", false, {}, step(Event::Start), composed(), freshWithout,
                  {false, false, false, false, true}},
        EventCase{"TypingEnablesAccept", true, {}, step(Event::CallProgEdited, editor), {}, "",
                  {true, false, false, false, true}},
        EventCase{"A79thByteBeepsAndDisablesAccept", true, {step(Event::CallProgEdited, editor)},
                  step(Event::CallProgEdited, std::string(79, 'a')), {.beep = true}, "",
                  {false, false, false, false, true}},
        EventCase{"AnEmptiedFieldDisablesAccept", true, {step(Event::CallProgEdited, editor)},
                  step(Event::CallProgEdited, ""), {}, "", {false, false, false, false, true}},
        EventCase{"AcceptingAnExistingProgram", false, {step(Event::CallProgEdited, editor)},
                  step(Event::AcceptCallProg, editor), composed(), q + editor + q + " " + unset + " 0 1 4",
                  {true, false, false, false, true}},
        EventCase{"AcceptingAMissingProgramDisablesTheCall", true, {step(Event::CallProgEdited, missing)},
                  step(Event::AcceptCallProg, missing), {}, "", {true, false, false, false, false}},
        EventCase{"OnlyAnAcceptedProgramEnablesTheCallAgain", true,
                  {step(Event::AcceptCallProg, missing), step(Event::CallProgChosen, editor)},
                  step(Event::AcceptCallProg, editor), composed(), q + editor + q + " " + unset + " 0 1 4",
                  {false, false, false, false, true}},
        EventCase{"AChosenProgramNeedsNoAccept", true, {}, step(Event::CallProgChosen, missing), composed(),
                  q + missing + q + " " + unset + " 0 1 4", {false, false, false, false, true}},
        EventCase{"AChosenProgramLeavesTheCallDisabled", true, {step(Event::AcceptCallProg, missing)},
                  step(Event::CallProgChosen, editor), composed(), q + editor + q + " " + unset + " 0 1 4",
                  {false, false, false, false, false}},
        EventCase{"AcceptingAnExistingCallBack", true, {step(Event::CallBackEdited, editor)},
                  step(Event::AcceptCallBack, editor), composed(), q + boomerun + q + " " + q + editor + q + " 0 1 4",
                  {false, true, false, false, true}},
        EventCase{"AcceptingAMissingCallBackDisablesItsAccept", true, {step(Event::CallBackEdited, missing)},
                  step(Event::AcceptCallBack, missing), {}, "", {false, false, false, false, true}},
        EventCase{"ACallBackOf79BytesBeeps", true, {}, step(Event::CallBackEdited, std::string(79, 'a')),
                  {.beep = true}, "", {false, false, false, false, true}},
        EventCase{"ThisProgramAsTheCallBack", true, {}, step(Event::CallBackChosen, ownPath), composed(),
                  q + boomerun + q + " " + q + ownPath + q + " 0 1 4", {false, false, false, false, true}},
        EventCase{"AOneByteProgramIsUnset", true, {}, step(Event::CallProgChosen, "x"), composed(),
                  unset + " " + unset + " 0 1 4", {false, false, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Accepting a message disables its Accept until the field differs from the accepted text again. A
// moved pause is stored at once but not composed: after a move to 20, choosing hidden already
// writes 20, and Apply stays enabled because only applying clears it.
INSTANTIATE_TEST_SUITE_P(
    MessageAndChoices, CallEvent,
    ::testing::Values(
        EventCase{"TypingAMessageEnablesAccept", true, {}, step(Event::MessageEdited, "Hello"), {}, "",
                  {false, false, true, false, true}},
        EventCase{"AcceptingTheMessage", true, {step(Event::MessageEdited, "Hello")},
                  step(Event::AcceptMessage, "Hello"), composed(), q + boomerun + q + " " + unset + " \"Hello\" 1 4",
                  {false, false, false, false, true}},
        EventCase{"TheAcceptedMessageAgainLeavesAcceptDisabled", true,
                  {step(Event::MessageEdited, "Hello"), step(Event::AcceptMessage, "Hello"),
                   step(Event::MessageEdited, "Hello!")},
                  step(Event::MessageEdited, "Hello"), {}, q + boomerun + q + " " + unset + " \"Hello\" 1 4",
                  {false, false, false, false, true}},
        EventCase{"AnAcceptedMessageCannotBeRemoved", true,
                  {step(Event::MessageEdited, "Hello"), step(Event::AcceptMessage, "Hello")},
                  step(Event::MessageEdited, ""), {}, q + boomerun + q + " " + unset + " \"Hello\" 1 4",
                  {false, false, false, false, true}},
        EventCase{"QuotesInTheMessageAreKept", true, {}, step(Event::AcceptMessage, "say \"hi\" now"), composed(),
                  q + boomerun + q + " " + unset + " \"say \"hi\" now\" 1 4", {false, false, false, false, true}},
        EventCase{"ChoosingHiddenComposes", true, {}, step(Event::VisibilityChosen, 0), composed(),
                  q + boomerun + q + " " + unset + " 0 0 4", {false, false, false, false, true}},
        EventCase{"MovingThePauseEnablesApply", true, {}, step(Event::PauseMoved, 7), {}, "",
                  {false, false, false, true, true}},
        EventCase{"ApplyComposesAndDisablesItself", true, {step(Event::PauseMoved, 7)}, step(Event::ApplyPause),
                  composed(), q + boomerun + q + " " + unset + " 0 1 7", {false, false, false, false, true}},
        EventCase{"AMovedPauseCountsAtTheNextComposition", true, {step(Event::PauseMoved, 20)},
                  step(Event::VisibilityChosen, 0), composed(), q + boomerun + q + " " + unset + " 0 0 20",
                  {false, false, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// The object starts nothing itself; it answers whether to launch, and the call string stays as it
// was. The program is looked up again when the call is made, and a refusal disables the button.
// Choosing another program afterwards composes a new string but does not enable it.
INSTANTIATE_TEST_SUITE_P(
    MakeTheCall, CallEvent,
    ::testing::Values(
        EventCase{"LaunchesWhenTheProgramIsThere", true, {step(Event::Start)}, step(Event::MakeCall),
                  {.launch = true}, freshCall, {false, false, false, false, true}},
        EventCase{"RefusesAndDisablesItselfWithoutTheProgram", false, {step(Event::Start)},
                  step(Event::MakeCall), {.programMissing = true}, freshWithout, {false, false, false, false, false}},
        EventCase{"AChosenProgramLeavesAFailedCallDisabled", false, {step(Event::Start), step(Event::MakeCall)},
                  step(Event::CallProgChosen, editor), composed(), q + editor + q + " " + unset + " 0 1 4",
                  {false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreparedCall, StartsWithBoomerunBesideItWhenItIsThere)
{
    // No Start is delivered here, so these are the values set by construction alone: visible, a
    // pause of 4, and neither call-back nor message.
    const PreparedCall found(ownPath, filesThere({boomerun}));
    EXPECT_EQ(found.callProg(), boomerun);
    EXPECT_EQ(found.ownPath(), ownPath);
    EXPECT_EQ(found.callBackProg(), "");
    EXPECT_EQ(found.callMessage(), "");
    EXPECT_EQ(found.visibleIndex(), 1);
    EXPECT_EQ(found.pausePosition(), 4);

    // Without the file the program is left empty instead of naming a path that is not there, and
    // composing then writes the question mark in its place.
    const PreparedCall notFound(ownPath, filesThere({}));
    EXPECT_EQ(notFound.callProg(), "");
}

TEST(PreparedCall, TheTwoWorkedExamplesHaveTheirLengths)
{
    // No file exists for this object, yet the call strings below are composed, because choosing a
    // path does not look it up.
    PreparedCall call("/opt/tools/Boomprobe", filesThere({}));
    call.onCallProgChosen("/opt/tools/Boomerun");
    EXPECT_EQ(call.callStringLength(), 31u);
    call.onCallBackChosen("/opt/tools/Boomprobe");
    call.onAcceptMessage("Hello");
    // Moving the pause does not compose by itself; the visibility choice after it does and picks
    // up the 6. In the opposite order the string would still end in 4.
    call.onPauseMoved(6);
    call.onVisibilityChosen(0);
    EXPECT_EQ(call.callString(), "\"/opt/tools/Boomerun\" \"/opt/tools/Boomprobe\" \"Hello\" 0 6");
    EXPECT_EQ(call.callStringLength(), 56u);
}

}  // namespace

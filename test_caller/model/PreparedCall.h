#pragma once

#include "common/CallLineRules.h"

#include <functional>
#include <string>

namespace test_caller {

// What the window does after an event, beyond showing the buttons as
// PreparedCall offers them.
struct CallAnswer {
    // Sound the system beep: a path field holds more than Boomerun accepts.
    bool beep = false;
    // The call string was composed anew: show it and its length, and warn
    // when the call-back field holds more than Boomerun accepts.
    bool composed = false;
    // Hand the call string to the launch; Boomprobe then closes.
    bool launch = false;
    // "Make the Call" found no program to call: tell the user.
    bool programMissing = false;

    friend bool operator==(const CallAnswer&, const CallAnswer&) = default;
};

// The call Boomprobe prepares: the values the call string is made of, the
// call string itself, and what each button may do next. The window delivers
// each event with the text of the field it concerns and shows the answer;
// nothing here touches a window. Whether a file exists is asked of the check
// given at construction, so the rules can be tried without files.
class PreparedCall {
public:
    using FileCheck = std::function<bool(const std::string& path)>;

    // The program to call starts as Boomerun beside Boomprobe, when it is there.
    PreparedCall(std::string ownPath, FileCheck fileExists);

    // The window is made: the first composition.
    CallAnswer onStart();

    // The text of the program-to-call field changed.
    CallAnswer onCallProgEdited(const std::string& field);
    // Its Accept: the field becomes the program to call if it names a file.
    CallAnswer onAcceptCallProg(const std::string& field);
    // The chooser picked the program to call; there is no Accept step.
    CallAnswer onCallProgChosen(const std::string& path);

    CallAnswer onCallBackEdited(const std::string& field);
    CallAnswer onAcceptCallBack(const std::string& field);
    // The chooser's pick, or this program's own path clicked.
    CallAnswer onCallBackChosen(const std::string& path);

    CallAnswer onMessageEdited(const std::string& field);
    CallAnswer onAcceptMessage(const std::string& field);

    // 0 hidden, 1 visible.
    CallAnswer onVisibilityChosen(int visibleIndex);
    // The arrows moved; the new position counts at the next composition.
    CallAnswer onPauseMoved(int pausePosition);
    CallAnswer onApplyPause();

    CallAnswer onMakeCall();

    const std::string& ownPath() const { return ownPath_; }
    const std::string& callProg() const { return callProg_; }
    const std::string& callBackProg() const { return callBackProg_; }
    const std::string& callMessage() const { return callMessage_; }
    int visibleIndex() const { return visibleIndex_; }
    int pausePosition() const { return pausePosition_; }
    // The last composition; values typed but not accepted are not in it.
    const std::string& callString() const { return callString_; }
    // In bytes, as the call line counts them.
    std::size_t callStringLength() const { return callString_.size(); }

    // What each button may do next.
    bool callProgAcceptEnabled() const { return callProgAcceptEnabled_; }
    bool callBackAcceptEnabled() const { return callBackAcceptEnabled_; }
    bool messageAcceptEnabled() const { return messageAcceptEnabled_; }
    bool pauseApplyEnabled() const { return pauseApplyEnabled_; }
    bool makeCallEnabled() const { return makeCallEnabled_; }

private:
    CallAnswer compose();

    std::string ownPath_;
    FileCheck fileExists_;

    std::string callProg_;
    std::string callBackProg_;
    std::string callMessage_;
    int visibleIndex_ = 1;
    int pausePosition_ = common::call_line::defaultPause;
    std::string callString_;

    // Nothing may be accepted before there is something to accept; the call
    // may be tried from the start, whether or not Boomerun was found.
    bool callProgAcceptEnabled_ = false;
    bool callBackAcceptEnabled_ = false;
    bool messageAcceptEnabled_ = false;
    bool pauseApplyEnabled_ = false;
    bool makeCallEnabled_ = true;
};

}  // namespace test_caller

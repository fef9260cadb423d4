#pragma once

#include <string>

namespace test_caller {

// What a path field's text allows: its Accept button is enabled while the
// field holds 1 to 78 characters, and a 79th character draws a beep.
struct PathEntryState {
    bool acceptEnabled;
    bool beep;
};

PathEntryState pathEntryState(const std::string& fieldText);

// The message's Accept is enabled while the field is not empty and differs
// from the accepted message, so an accepted message can be replaced but never
// removed.
bool messageAcceptEnabled(const std::string& fieldText, const std::string& acceptedMessage);

}  // namespace test_caller

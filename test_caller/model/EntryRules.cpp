/*
 * Decides from the text alone, without looking at files, when an Accept button works.
 */
#include "test_caller/model/EntryRules.h"

#include "common/CallLineRules.h"

namespace test_caller {

PathEntryState pathEntryState(const std::string& fieldText)
{
    // Exactly the maximum still passes; size() counts bytes, not characters.
    if (fieldText.size() > common::call_line::maximumProgramLength)
        return {false, true};
    return {!fieldText.empty(), false};
}

bool messageAcceptEnabled(const std::string& fieldText, const std::string& acceptedMessage)
{
    return !fieldText.empty() && fieldText != acceptedMessage;
}

}  // namespace test_caller

/*
 * Builds the command line that the test window shows and launches: two quoted paths, the message,
 * the visible index and the pause, parted by single blanks.
 */
#include "test_caller/CallComposer.h"

namespace test_caller {

namespace {

const std::string unsetPath = "\"?\"";

std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

std::string quotedPath(const std::string& path)
{
    // Empty text and a single character both count as no path and become "?" in quotes.
    return path.size() < 2 ? unsetPath : quoted(path);
}

}  // namespace

std::string composeCallString(const CallValues& values)
{
    // With C:\a.exe, no call-back path, message Hi, index 1 and pause 5 this gives "C:\a.exe" "?"
    // "Hi" 1 5.
    std::string callString = quotedPath(values.callProg);
    callString += ' ' + quotedPath(values.callBackProg);
    callString += ' ' + (values.callMessage.empty() ? std::string(common::call_line::noMessage) : quoted(values.callMessage));
    callString += ' ' + std::to_string(values.visibleIndex);
    callString += ' ' + std::to_string(values.pausePosition);
    return callString;
}

bool callBackPathTooLong(const std::string& callBackField)
{
    return callBackField.size() > common::call_line::maximumProgramLength;
}

std::string callBackTooLongWarning()
{
    return std::string("The program to be called back has an UNC name and ")
           + "address which excedes the maximum of 78 "
           + "characters.   You may need to move your files"
           + " closer to the root of the drive.  ";
}

}  // namespace test_caller

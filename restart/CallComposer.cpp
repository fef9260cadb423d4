/*
 * Builds the single line of text that calls Boomerun, joining five values with one space each in a
 * fixed order, since the reader tells them apart by position.
 */
#include "restart/CallComposer.h"

namespace boomerun {

namespace {

const std::string unsetPath = "\"?\"";

std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

std::string quotedPath(const std::string& path)
{
    return path.size() < 2 ? unsetPath : quoted(path);
}

}  // namespace

std::string composeCallString(const CallValues& values)
{
    // With the program /opt/b, no program to start, no message, visible 1 and pause 10, the result
    // is "/opt/b" "?" 0 1 10.
    std::string callString = quotedPath(values.callProg);
    callString += ' ' + quotedPath(values.callBackProg);
    callString += ' ' + (values.callMessage.empty() ? std::string(common::call_line::noMessage) : quoted(values.callMessage));
    callString += ' ' + std::to_string(values.visibleIndex);
    callString += ' ' + std::to_string(values.pausePosition);
    return callString;
}

}  // namespace boomerun

#pragma once

#include "restart/CallComposer.h"

#include <string>

namespace test_caller {

// Boomprobe composes its call string with the composer that every caller of
// Boomerun shares.
using boomerun::CallValues;
using boomerun::composeCallString;

// True when the call-back text is longer than Boomerun accepts, which the
// window warns about at every composition.
bool callBackPathTooLong(const std::string& callBackField);

// The warning shown then.
std::string callBackTooLongWarning();

}  // namespace test_caller

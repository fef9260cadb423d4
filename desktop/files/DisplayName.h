#pragma once

#include <QString>

#include <string>

namespace desktop {

// How a raw 8-bit name is shown: decoded from the system's encoding, with
// control characters (a newline in a file name, say) drawn as their visible
// symbols so that every name stays on one line. Only for display: paths are
// always built from the raw bytes.
QString displayName(const std::string& rawName);

}  // namespace desktop

#include "restart/RecordedStart.h"

#include "common/OwnPath.h"

namespace boomerun {

// Windows keeps a running program's file in place, so its own path, read
// when it is asked for, is the path it was started by.
const RecordedStart& recordedStart()
{
    static const RecordedStart recorded{common::ownExecutablePath(), std::string()};
    return recorded;
}

}  // namespace boomerun

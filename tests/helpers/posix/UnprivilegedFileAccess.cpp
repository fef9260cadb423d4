#include "UnprivilegedFileAccess.h"

#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// The "nobody" user of Linux systems.
constexpr uid_t OrdinaryUid = 65534;

}  // namespace

UnprivilegedFileAccess::UnprivilegedFileAccess()
{
    if (::geteuid() != 0) {
        active_ = true;
        return;
    }
    // Leaving uid 0 for the file-system uid also drops the capabilities that
    // override permission bits; going back restores them. setfsuid returns the
    // previous value, and the new one is confirmed by a second call.
    previousUid_ = static_cast<uid_t>(::setfsuid(OrdinaryUid));
    switched_ = true;
    active_ = static_cast<uid_t>(::setfsuid(OrdinaryUid)) == OrdinaryUid;
}

UnprivilegedFileAccess::~UnprivilegedFileAccess()
{
    if (switched_)
        ::setfsuid(previousUid_);
}

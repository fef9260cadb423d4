#include "desktop/icons/AddressSpaceLimit.h"

namespace desktop {

// Windows sets no such limit on a process.
bool addressSpaceLimited()
{
    return false;
}

}  // namespace desktop

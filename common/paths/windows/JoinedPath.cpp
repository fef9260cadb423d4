#include "common/paths/JoinedPath.h"

namespace common {

const char pathSeparator = '\\';

}  // namespace common

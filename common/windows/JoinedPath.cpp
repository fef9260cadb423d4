#include "common/JoinedPath.h"

namespace common {

const char pathSeparator = '\\';

}  // namespace common

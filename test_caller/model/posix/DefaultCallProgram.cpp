/*
 * Gives the suffix of executable files for POSIX systems, which need none.
 */
#include "test_caller/model/DefaultCallProgram.h"

namespace test_caller {

std::string executableSuffix()
{
    return "";
}

}  // namespace test_caller

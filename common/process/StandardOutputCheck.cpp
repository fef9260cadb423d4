#include "common/process/StandardOutputCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace common {

namespace {

const char* checkedProgram = "";

void failOnUnwrittenOutput()
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout))
        return;
    // A write that failed before the flush leaves the error mark but no errno.
    if (errno != 0)
        std::fprintf(stderr, "%s: could not write to standard output: %s\n", checkedProgram, std::strerror(errno));
    else
        std::fprintf(stderr, "%s: could not write to standard output\n", checkedProgram);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void checkStandardOutputAtExit(const char* program)
{
    checkedProgram = program;
    std::atexit(failOnUnwrittenOutput);
}

}  // namespace common

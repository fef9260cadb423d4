/*
 * Lowers the soft file-size limit and replaces the SIGXFSZ action for the object's lifetime; the
 * destructor puts both back.
 */
#include "FileSizeLimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes, void (*signalAction)(int))
{
    previousAction_ = std::signal(SIGXFSZ, signalAction);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousAction_);
}

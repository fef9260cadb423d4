/*
 * Passes the process arguments to runBoomprobe and returns its result as the exit status.
 */
#include "test_caller/BoomprobeStartup.h"

int main(int argc, char* argv[])
{
    return runBoomprobe(argc, argv);
}

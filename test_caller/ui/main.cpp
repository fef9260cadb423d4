/*
 * Hands the command line to runBoomprobe and exits with its result.
 */
#include "test_caller/ui/BoomprobeStartup.h"

int main(int argc, char* argv[])
{
    return runBoomprobe(argc, argv);
}

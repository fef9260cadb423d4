/*
 * Passes the command line to runBoomerun and returns its result as exit status.
 */
#include "relauncher/ui/BoomerunStartup.h"

int main(int argc, char* argv[])
{
    return runBoomerun(argc, argv);
}

/* The same program in C: restarts itself through Boomerun when started with
 * --restart, with no message, hidden, after the shortest pause, handing over
 * no arguments; the new instance learns that it was restarted. */

#include <boomerun_restart/restart.h>

#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    static const char* const no_arguments[1] = {NULL};
    boomerun_restart_options options;
    char reason[512];
    boomerun_restart_status status;

    if (boomerun_was_restarted()) {
        puts("restart_self_c is running again, restarted by Boomerun.");
        return 0;
    }
    if (argc < 2 || strcmp(argv[1], "--restart") != 0) {
        puts("restart_self_c is running.");
        return 0;
    }

    boomerun_restart_options_init(&options);
    options.visible = BOOMERUN_HIDDEN;
    options.pause = 2;
    /* None of this instance's arguments: the new one starts plainly. */
    options.arguments = no_arguments;
    options.argument_count = 0;
    /* At most 10 s for this instance to close; the new one is watched for 1 s. */
    options.wait_ms = 10000;
    options.settle_ms = 1000;
    status = boomerun_restart_with_options(&options, reason, sizeof reason);
    if (status != BOOMERUN_RESTART_STARTED) {
        /* Nothing was started: this instance goes on and says why. */
        fprintf(stderr, "restart_self_c cannot restart: %s\n", reason);
        return 1;
    }
    puts("Boomerun will start restart_self_c again; this instance closes.");
    return 0;
}

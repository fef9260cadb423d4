/* The C header as a strict C99 compiler takes it: this file builds with
 * -std=c99 -pedantic and every warning an error. */
#include <boomerun_restart/restart.h>

boomerun_restart_status restart_from_c99(void)
{
    boomerun_restart_options options;
    boomerun_restart_options_init(&options);
    options.visible = BOOMERUN_HIDDEN;
    return boomerun_restart_with_options(&options, NULL, 0);
}

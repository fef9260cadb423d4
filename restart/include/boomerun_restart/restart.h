/* boomerun_restart: restarting a program through Boomerun, for C and for any
 * language that calls C. Every function here returns; none starts anything
 * unless it reports BOOMERUN_RESTART_STARTED, so the caller closes only then.
 * C99 or later; the manual page is boomerun_restart(3).
 *
 * The program restarted, unless one is named, is the path this program was
 * started by, recorded by the library as the program starts, before main (on
 * Linux): argv[0] made absolute against the directory it started in, or found
 * on PATH as the shell found it, when that leads to the running file; else
 * the running file's own path at that moment. So whatever file lies at that
 * path when the restart happens is started: an update that replaced the file
 * or switched a link is what comes back. Where neither could be recorded (the
 * file was already gone when the program started) such a restart is refused
 * with BOOMERUN_RESTART_OWN_PATH_UNKNOWN. On Windows it is the running file's
 * path. A program that runs from an AppImage restarts the AppImage file. */
#ifndef BOOMERUN_RESTART_H
#define BOOMERUN_RESTART_H

#include <stddef.h>

/* The binary directory of the installation the program is built against, as
 * the build found it: the CMake package and the pkg-config file define it, so
 * an installation that was moved before the build is found where it lies. */
#ifndef BOOMERUN_RESTART_BINDIR
#define BOOMERUN_RESTART_BINDIR ""
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef enum boomerun_restart_status {
    BOOMERUN_RESTART_STARTED = 0,
    BOOMERUN_RESTART_OWN_PATH_UNKNOWN,
    BOOMERUN_RESTART_PAUSE_OUT_OF_RANGE,
    BOOMERUN_RESTART_PROGRAM_PATH_TOO_LONG,
    BOOMERUN_RESTART_PROGRAM_NOT_FOUND,
    BOOMERUN_RESTART_PROGRAM_NOT_EXECUTABLE,
    BOOMERUN_RESTART_RELAUNCHER_NOT_FOUND,
    BOOMERUN_RESTART_RELAUNCHER_NOT_EXECUTABLE,
    BOOMERUN_RESTART_PROGRAM_IS_RELAUNCHER,
    BOOMERUN_RESTART_VALUE_NOT_CARRIED,
    BOOMERUN_RESTART_LAUNCH_FAILED,
    BOOMERUN_RESTART_NOT_PREPARED,          /* the library failed inside, such as out of memory */
    BOOMERUN_RESTART_RELAUNCHER_NOT_BOOMERUN, /* it does not answer --version as Boomerun of this major version */
    BOOMERUN_RESTART_NO_DISPLAY,            /* Boomerun would have no display to show its window on */
    BOOMERUN_RESTART_LOOP,                  /* restarted loop_limit times within loop_window_ms already */
    BOOMERUN_RESTART_WAIT_OUT_OF_RANGE,     /* wait_ms is not 1 to 3600000 */
    BOOMERUN_RESTART_SETTLE_OUT_OF_RANGE,   /* settle_ms is not 0 to 60000 */
    BOOMERUN_RESTART_LOOP_GUARD_OUT_OF_RANGE, /* loop_limit is not 1 to 100, or loop_window_ms not 1 to 3600000 */
    BOOMERUN_RESTART_DIRECTORY_NOT_FOUND,   /* the working directory is not an absolute path to a directory */
    BOOMERUN_RESTART_HANDOVER_NOT_WRITTEN   /* the hand-over file for Boomerun could not be written */
} boomerun_restart_status;

enum { BOOMERUN_HIDDEN = 0, BOOMERUN_VISIBLE = 1 };

/* Fields may be added at the end in later versions: fill the struct with
 * boomerun_restart_options_init before setting any field. */
typedef struct boomerun_restart_options {
    const char* message;    /* NULL or "": no message */
    int visible;            /* BOOMERUN_VISIBLE, or BOOMERUN_HIDDEN to hide after the first 0.8 s */
    int pause;              /* ticks of 400 ms, 2 to 20 */
    const char* program;    /* NULL or "": the path this program was started by */
    const char* relauncher; /* NULL or "": Boomerun looked for (see boomerun_restart(3)) */
    const char* package_bindir; /* the installation's binary directory, one of the places looked in */
    /* The arguments the program is started with after its own name: NULL for
     * the ones this program was started with, else argument_count of them
     * (none when 0). UTF-8 on Windows, as is the directory. */
    const char* const* arguments;
    size_t argument_count;
    const char* working_directory; /* absolute; NULL or "": the one this program was started in */
    long wait_ms;       /* how long Boomerun waits for this program to end, 1 to 3600000 */
    long settle_ms;     /* how long Boomerun watches the new instance, 0 to 60000 */
    int loop_limit;     /* refused when restarted this often (1 to 100) ... */
    long loop_window_ms; /* ... within this many milliseconds (1 to 3600000) */
} boomerun_restart_options;

/* No message, visible, a pause of 4 ticks, this program, Boomerun looked for,
 * no installation's binary directory, this program's arguments and directory,
 * a wait of 60 s, a settle time of 2 s, and a loop guard of 3 restarts within
 * 60 s. */
void boomerun_restart_options_set_defaults(boomerun_restart_options* options);

/* The same with the binary directory of the installation this program was
 * built against. */
static inline void boomerun_restart_options_init(boomerun_restart_options* options)
{
    boomerun_restart_options_set_defaults(options);
    if (options != NULL)
        options->package_bindir = BOOMERUN_RESTART_BINDIR;
}

/* Restarts with every choice; when error_text is not NULL it receives the
 * reason for a refusal (empty when started), cut to error_text_size bytes and
 * always terminated. */
boomerun_restart_status boomerun_restart_with_options(const boomerun_restart_options* options, char* error_text,
                                                      size_t error_text_size);

/* Restarts this program with a message (NULL for none), visible or hidden,
 * after a pause of 2 to 20 ticks. */
static inline boomerun_restart_status boomerun_restart(const char* message, int visible, int pause)
{
    boomerun_restart_options options;
    boomerun_restart_options_init(&options);
    options.message = message;
    options.visible = visible;
    options.pause = pause;
    return boomerun_restart_with_options(&options, NULL, 0);
}

/* A general description of a status, for callers without an error text. */
const char* boomerun_restart_status_text(boomerun_restart_status status);

/* 1 when this program was started by Boomerun as a restart (BOOMERUN_RESTARTED
 * was 1 in its environment as it started), else 0. The variable is taken out
 * of the environment, so that programs this one starts do not inherit it;
 * every call gives the same answer. */
int boomerun_was_restarted(void);

#ifdef __cplusplus
}
#endif

#endif

/* Restarting a program through Boomerun, for C and for any language that
 * calls C. Every function here returns; none starts anything unless it
 * reports BOOMERUN_RESTART_STARTED, so the caller closes only then. */
#ifndef BOOMERUN_RESTART_H
#define BOOMERUN_RESTART_H

#include <stddef.h>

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
    BOOMERUN_RESTART_NOT_PREPARED /* the library failed inside, such as out of memory */
} boomerun_restart_status;

enum { BOOMERUN_HIDDEN = 0, BOOMERUN_VISIBLE = 1 };

typedef struct boomerun_restart_options {
    const char* message;    /* NULL or "": no message */
    int visible;            /* BOOMERUN_VISIBLE, or BOOMERUN_HIDDEN to hide after the first 0.8 s */
    int pause;              /* ticks of 400 ms, 2 to 20 */
    const char* program;    /* NULL or "": this program ($APPIMAGE when set) */
    const char* relauncher; /* NULL or "": Boomerun beside this program, else in the install's bin directory */
} boomerun_restart_options;

/* No message, visible, a pause of 4 ticks, this program, Boomerun looked for. */
void boomerun_restart_options_init(boomerun_restart_options* options);

/* Restarts this program with a message (NULL for none), visible or hidden,
 * after a pause of 2 to 20 ticks. */
boomerun_restart_status boomerun_restart(const char* message, int visible, int pause);

/* The same with every choice; when error_text is not NULL it receives the
 * reason for a refusal (empty when started), cut to error_text_size bytes and
 * always terminated. */
boomerun_restart_status boomerun_restart_with_options(const boomerun_restart_options* options, char* error_text,
                                                      size_t error_text_size);

/* A general description of a status, for callers without an error text. */
const char* boomerun_restart_status_text(boomerun_restart_status status);

#ifdef __cplusplus
}
#endif

#endif

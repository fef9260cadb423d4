# What the scripts share; sourced, never run.
#   source scripts/lib.sh
#
#   as_root COMMAND...          runs a command as root: directly when root, else through sudo
#   AS_ROOT                     the prefix that does so, for a command started in the background
#   start_private_xvfb FOLDER [SCREEN]
#                               starts a virtual display of this script's own (see below)
#   stop_process PID            ends a process this script started and waits until it is gone
#   mark_started_processes      tags every program this script starts from here on
#   stop_marked_processes       ends what was tagged and is still running; says which, fails if any

if [ "$(id -u)" -eq 0 ]; then
    AS_ROOT=()
elif command -v sudo >/dev/null 2>&1; then
    AS_ROOT=(sudo)
else
    AS_ROOT=(lib_no_root)
fi

lib_no_root() {
    echo "This needs root: run as root or install sudo ($*)." >&2
    return 1
}

as_root() {
    "${AS_ROOT[@]}" "$@"
}

# Starts Xvfb on a free display, in FOLDER (a private folder of the caller's)
# with the screen SCREEN (default 1024x768x24), and exports DISPLAY. Sets
# private_xvfb_pid; stop it with stop_process.
#
# -noreset: Xvfb would otherwise reset whenever its last client leaves, and a
# program connecting during the reset is refused; a desktop's display never
# resets under its programs.
#
# The display gets a session bus address of its own that leads nowhere: with
# none named, the first Qt program on it would autolaunch a bus (when dbus-x11
# is installed) that outlives the display. The programs need no bus.
start_private_xvfb() {
    local folder="$1" screen="${2:-1024x768x24}" number=""
    rm -f "$folder/display-number"
    mkfifo "$folder/display-number"
    # Xvfb picks a free display and writes its number once it accepts clients.
    Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3>"$folder/display-number" >/dev/null 2>&1 &
    private_xvfb_pid=$!
    read -r -t 40 number <"$folder/display-number" || true
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-session-bus"
    unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
}

# Ends a process this script started, by its id, and waits until it is gone.
stop_process() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    # A child of this shell is reaped by wait; another process is watched
    # until it is gone.
    if [ "$(ps -o ppid= -p "$pid" 2>/dev/null | tr -d ' ')" = "$BASHPID" ]; then
        wait "$pid" 2>/dev/null || true
    else
        timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    fi
}

# Every program started from here on carries a mark in its environment that
# its own children inherit, so that whatever this script's programs started
# in turn (a bus, a helper) is found afterwards.
mark_started_processes() {
    export BOOMERUN_SCRIPT_RUN="$$-$(date +%s%N)"
}

# The ids of the running processes that carry this script's mark.
lib_marked_processes() {
    local files
    files=$(env -u BOOMERUN_SCRIPT_RUN grep -lzx "BOOMERUN_SCRIPT_RUN=$BOOMERUN_SCRIPT_RUN" /proc/[0-9]*/environ 2>/dev/null) || true
    for file in $files; do
        file="${file#/proc/}"
        echo "${file%/environ}"
    done
}

# Ends the marked processes still running, each by its id; names them on
# standard error and returns 1 when there were any.
stop_marked_processes() {
    local left
    left=$(lib_marked_processes)
    [ -n "$left" ] || return 0
    for pid in $left; do
        echo "left running: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null) (process $pid)" >&2
        stop_process "$pid"
    done
    return 1
}

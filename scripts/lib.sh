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
#
# Windows on the X display, each named by a part of its title and, where
# another window can bear the same title, by its process (PID, or "" for any);
# every one of these waits at most step_limit seconds (the caller's; 60 unless
# set) and says on standard error why it failed:
#   x_window TITLE [PID]        the id of such a visible window as it is now, or nothing
#   x_await_window TITLE [PID]  waits for one and prints its id
#   x_await_gone TITLE [PID]    waits until none is visible
#   x_await_process TITLE [OTHER_PID]
#                               waits for one of a process other than OTHER_PID and prints the process's id
#   x_retry TITLE PID COMMAND...
#                               runs an X tool on the window as it is now, {} standing for its id;
#                               tries again while the window is being replaced (see below)
#   x_on_screen TITLE PID [X Y WIDTH HEIGHT]
#                               what the screen shows where the window (or that part of it) is, as PPM
#   x_look TITLE PID [X Y WIDTH HEIGHT]
#                               a checksum of that; x_await_change waits until it is another one
#   x_pixel TITLE PID X Y       the colour shown at a point of the window, as "R G B"
#   x_await_pixel TITLE PID X Y [!]COLOUR
#                               waits until the point shows the colour (or, with !, another one)
#   x_await_settled TITLE PID   waits until the window has been painted and holds still
#   x_await_change TITLE PID X Y WIDTH HEIGHT LOOK
#                               waits until that part shows something other than LOOK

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

# X errors that say that the window an id named was gone, or not viewable,
# when the request reached the server. A program may unmap a window, map it
# again or destroy it and make a new one with the same title at any moment
# (Wine does so for reasons of its own, for instance after a move it did not
# make), so an id taken a moment before can meet one of these: the request is
# then made again, on the window found afresh.
lib_x_race='BadWindow|BadDrawable|BadMatch'

x_window() {
    local ids
    # A window that goes away while the search looks at it ends the search
    # with BadWindow; the next look finds what is there then. (--all: the
    # process and the title, not either.)
    ids=$(xdotool search --all --onlyvisible ${2:+--pid "$2"} --name "$1" 2>/dev/null) || true
    [ -z "$ids" ] || echo "${ids%%$'\n'*}"
}

x_await_window() {
    local deadline window
    deadline=$(( EPOCHSECONDS + ${step_limit:-60} ))
    while :; do
        window=$(x_window "$1" "${2:-}")
        [ -z "$window" ] || { echo "$window"; return 0; }
        [ "$EPOCHSECONDS" -lt "$deadline" ] || break
        sleep 0.05
    done
    echo "no window \"$1\"${2:+ of process $2} appeared within ${step_limit:-60} s" >&2
    return 1
}

x_await_gone() {
    local deadline
    deadline=$(( EPOCHSECONDS + ${step_limit:-60} ))
    while [ -n "$(x_window "$1" "${2:-}")" ]; do
        [ "$EPOCHSECONDS" -lt "$deadline" ] || {
            echo "the window \"$1\"${2:+ of process $2} was still there after ${step_limit:-60} s" >&2
            return 1
        }
        sleep 0.05
    done
}

x_await_process() {
    local deadline window pid
    deadline=$(( EPOCHSECONDS + ${step_limit:-60} ))
    while :; do
        for window in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do
            pid=$(xdotool getwindowpid "$window" 2>/dev/null || true)
            if [ -n "$pid" ] && [ "$pid" != "${2:-}" ]; then
                echo "$pid"
                return 0
            fi
        done
        [ "$EPOCHSECONDS" -lt "$deadline" ] || break
        sleep 0.05
    done
    echo "no window \"$1\"${2:+ of a process other than $2} appeared within ${step_limit:-60} s" >&2
    return 1
}

x_retry() {
    local title="$1" pid="$2" deadline window argument output status errors="" command
    local error_file="${TMPDIR:-/tmp}/lib-x-errors.$BASHPID"
    shift 2
    deadline=$(( EPOCHSECONDS + ${step_limit:-60} ))
    while :; do
        window=$(x_window "$title" "$pid")
        if [ -n "$window" ]; then
            command=()
            for argument in "$@"; do
                if [ "$argument" = "{}" ]; then command+=("$window"); else command+=("$argument"); fi
            done
            status=0
            output=$("${command[@]}" 2>"$error_file") || status=$?
            errors=""
            read -r -d '' errors <"$error_file" || true
            rm -f "$error_file"
            errors="${errors//$'\n'/ }"
            if [ "$status" -eq 0 ]; then
                [ -z "$output" ] || printf '%s\n' "$output"
                return 0
            fi
            if ! [[ "$errors" =~ $lib_x_race ]]; then
                echo "\"${command[*]}\" failed (status $status) on the window \"$title\": ${errors:-no message}" >&2
                return 1
            fi
        fi
        if [ "$EPOCHSECONDS" -ge "$deadline" ]; then
            if [ -z "$window" ]; then
                echo "\"$*\": no window \"$title\"${pid:+ of process $pid} within ${step_limit:-60} s" >&2
            else
                echo "\"$*\" on the window \"$title\" still failed after ${step_limit:-60} s: $errors" >&2
            fi
            return 1
        fi
        sleep 0.05
    done
}

x_on_screen() {
    local geometry X Y WIDTH HEIGHT SCREEN WINDOW
    geometry=$(x_retry "$1" "$2" xdotool getwindowgeometry --shell {}) || return 1
    eval "$geometry"
    if [ $# -ge 6 ]; then
        X=$(( X + $3 )) Y=$(( Y + $4 )) WIDTH=$5 HEIGHT=$6
    fi
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut "$X" "$Y" "$WIDTH" "$HEIGHT" 2>/dev/null | pnmdepth 255 2>/dev/null
}

x_look() {
    local picture
    picture=$(x_on_screen "$@" | cksum) || return 1
    echo "${picture%% *}"
}

x_pixel() {
    x_on_screen "$1" "$2" "$3" "$4" 1 1 | pnmtoplainpnm 2>/dev/null | tr -s '[:space:]' ' ' \
        | awk '{ print $(NF-2), $(NF-1), $NF }'
}

x_await_pixel() {
    local title="$1" pid="$2" x="$3" y="$4" wanted="$5" deadline shown
    deadline=$(( EPOCHSECONDS + ${step_limit:-60} ))
    while :; do
        shown=$(x_pixel "$title" "$pid" "$x" "$y") || return 1
        if [ "${wanted#!}" != "$wanted" ]; then
            [ "$shown" = "${wanted#!}" ] || return 0
        else
            [ "$shown" != "$wanted" ] || return 0
        fi
        [ "$EPOCHSECONDS" -lt "$deadline" ] || {
            echo "the window \"$title\" showed $shown at $x,$y for ${step_limit:-60} s, not ${wanted/#!/other than }" >&2
            return 1
        }
        sleep 0.05
    done
}

# Nothing outside a program signals that it has painted a window, so the
# screen is looked at until the window (or the part of it given) holds still:
# more than two colours, and the same pixels over two looks 0.3 s apart.
x_await_settled() {
    local deadline previous="" current picture
    deadline=$(( EPOCHSECONDS + ${step_limit:-60} ))
    picture="${TMPDIR:-/tmp}/lib-x-picture.$BASHPID"
    while :; do
        x_on_screen "$@" >"$picture" || { rm -f "$picture"; return 1; }
        current=$(cksum <"$picture")
        if [ "$current" = "$previous" ] && [ "$(ppmhist -noheader <"$picture" 2>/dev/null | wc -l)" -gt 2 ]; then
            rm -f "$picture"
            return 0
        fi
        [ "$EPOCHSECONDS" -lt "$deadline" ] || {
            rm -f "$picture"
            echo "the window \"$1\" was not painted, or did not hold still, within ${step_limit:-60} s" >&2
            return 1
        }
        previous="$current"
        sleep 0.3
    done
}

# A change that a program makes in answer to a click or a key: the part of
# the window shows something other than it did before (x_await_settled then
# waits until it has finished drawing it).
x_await_change() {
    local title="$1" pid="$2" before="$7" deadline
    deadline=$(( EPOCHSECONDS + ${step_limit:-60} ))
    while [ "$(x_look "$title" "$pid" "$3" "$4" "$5" "$6")" = "$before" ]; do
        [ "$EPOCHSECONDS" -lt "$deadline" ] || {
            echo "the window \"$title\" did not change at $3,$4 ($5 by $6) within ${step_limit:-60} s" >&2
            return 1
        }
        sleep 0.05
    done
}

#!/usr/bin/env bash
# Performs the round trip as a user would, on a virtual display of its own:
# starts Boomprobe, clicks its own path after "This program :" to make it the
# program to call back, clicks "Make the Call", sees Boomerun count the pause
# and sees a new Boomprobe start. Saves a screenshot of each window on the way
# and prints what happened. Exits non-zero when any step does not happen.
#
#   scripts/round-trip.sh BIN_DIR SCREENSHOT_DIR
set -euo pipefail

bin_dir="$(cd "$1" && pwd)"
shots="$2"
mkdir -p "$shots"
shots="$(cd "$shots" && pwd)"
step_limit=40   # seconds any one step may take

source "$(dirname "$0")/lib.sh"

work="$(mktemp -d)"
private_xvfb_pid=""
started_pids=()
cleanup() {
    local status=$?
    # Whatever this run started and is still up ends with the display.
    for pid in "${started_pids[@]}"; do
        stop_process "$pid"
    done
    stop_process "$private_xvfb_pid"
    rm -rf "$work"
    # Nothing the programs started may outlive the run.
    stop_marked_processes || status=1
    exit "$status"
}
trap cleanup EXIT

mark_started_processes
start_private_xvfb "$work"
unset QT_QPA_PLATFORM

started=$(date +%s%N)
say() { printf '%6d ms  %s\n' $(( ($(date +%s%N) - started) / 1000000 )) "$*"; }

shot() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$1"
    say "screenshot $shots/$1"
}

# What was on the screen when a step did not happen.
report_failure() {
    say "step failed; the screen is in $shots/failed.png"
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shots/failed.png" || true
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "  visible window: $(xdotool getwindowname "$window" 2>/dev/null)"
    done
    ps -o pid,stat,etime,args -C Boomerun,Boomprobe 2>/dev/null | sed 's/^/  /' || true
}

# Waits for a visible window whose title holds the text; prints its id.
await_window() {
    local windows
    windows=$(timeout "$step_limit" xdotool search --sync --onlyvisible --name "$1") || {
        { say "no window \"$1\" appeared within $step_limit s"; report_failure; } >&2
        return 1
    }
    echo "$windows" | head -n 1
}

# Waits until a window has been painted: its pixels are no longer all one
# colour. Nothing outside the program signals a paint, so the screen is looked at.
await_paint() {
    local deadline=$(( $(date +%s) + step_limit ))
    until [ "$(xwd -id "$1" -silent 2>/dev/null | xwdtopnm 2>/dev/null | ppmhist -noheader 2>/dev/null | wc -l)" -gt 1 ]; do
        [ "$(date +%s)" -lt "$deadline" ] || { say "window $1 was never painted"; return 1; }
        sleep 0.05
    done
}

# Clicks at a point of a window, in the window's own pixels.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

boomprobe_title='Boomprobe   ::'
boomerun_title='Starts a program defined in the calling parameter strings'

# The programs' own messages go to a log, so the report stays readable.
log="$shots/programs.log"
: >"$log"
"$bin_dir/Boomprobe" >>"$log" 2>&1 &
first_pid=$!
started_pids+=("$first_pid")
probe=$(await_window "$boomprobe_title")
await_paint "$probe"
say "Boomprobe is up (process $first_pid)"
shot 1-boomprobe.png

# "This program :" shows Boomprobe's own path; a click makes it the call back.
click "$probe" 126 144
# Then "Make the Call".
click "$probe" 530 388
say "clicked this program's path, then \"Make the Call\""
timeout "$step_limit" tail --pid="$first_pid" -f /dev/null
status=0
wait "$first_pid" || status=$?
[ "$status" -eq 0 ] || { say "the first Boomprobe ended with status $status; its output is in $log"; exit 1; }
say "the first Boomprobe has closed"

boomerun=$(await_window "$boomerun_title")
started_pids+=("$(xdotool getwindowpid "$boomerun")")
await_paint "$boomerun"
say "Boomerun shows \"The program is restarting.\""
shot 2-boomerun.png

second=""
deadline=$(( $(date +%s) + step_limit ))
while [ -z "$second" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || { say "no new Boomprobe appeared"; exit 1; }
    for window in $(timeout "$step_limit" xdotool search --sync --onlyvisible --name "$boomprobe_title"); do
        pid=$(xdotool getwindowpid "$window" 2>/dev/null || true)
        if [ -n "$pid" ] && [ "$pid" != "$first_pid" ]; then
            second=$window
            second_pid=$pid
            started_pids+=("$pid")
        fi
    done
done
await_paint "$second"
say "a new Boomprobe is up (process $second_pid): the call worked"
shot 3-boomprobe-again.png

# " Close Test" ends it.
click "$second" 73 388
timeout "$step_limit" tail --pid="$second_pid" -f /dev/null
say "closed the new Boomprobe with \" Close Test\""
echo "Round trip complete; screenshots in $shots"

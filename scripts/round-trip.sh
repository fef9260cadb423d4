#!/usr/bin/env bash
# Performs the round trip as a user would, on a virtual display of its own:
# starts Boomprobe, sets the longest pause, clicks its own path after "This
# program :" to make it the program to call back, clicks "Make the Call", sees
# Boomerun count the pause and sees a new Boomprobe start. Saves a screenshot of each window on the way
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

# Every step waits for the condition it needs, up to step_limit, and acts on
# a window found afresh by its title and its process (see x_retry in lib.sh):
# no step depends on how fast the machine is.
fail() { { say "$*"; report_failure; } >&2; exit 1; }

# Clicks at a point of a window, in the window's own pixels.
click() { x_retry "$1" "$2" xdotool mousemove --window {} "$3" "$4" click 1 || fail "could not click at $3,$4 of \"$1\""; }

# Waits until a process ends; fails after step_limit.
await_exit() {
    timeout "$step_limit" tail --pid="$1" -f /dev/null || fail "$2 did not end within $step_limit s"
}

boomprobe_title='Boomprobe   ::'
boomerun_title='Starts a program defined in the calling parameter strings'

# The programs' own messages go to a log, so the report stays readable.
log="$shots/programs.log"
: >"$log"
"$bin_dir/Boomprobe" >>"$log" 2>&1 &
first_pid=$!
started_pids+=("$first_pid")
x_await_window "$boomprobe_title" "$first_pid" >/dev/null || fail "Boomprobe did not show its window"
x_await_settled "$boomprobe_title" "$first_pid" || fail "Boomprobe's window was never painted"
say "Boomprobe is up (process $first_pid)"
shot 1-boomprobe.png

# The longest pause, 20 ticks (8 s), so that Boomerun's window is surely there
# to be looked at however busy the machine: the up arrow of "Pause count"
# (which takes the keyboard focus), Page Up twice, then "Apply".
pause_count=20
pause_field=(172 253 34 24)
call_string=(20 315 577 42)
before=$(x_look "$boomprobe_title" "$first_pid" "${pause_field[@]}")
click "$boomprobe_title" "$first_pid" 218 259
x_retry "$boomprobe_title" "$first_pid" xdotool windowfocus --sync {} key Page_Up Page_Up || fail "could not press Page Up"
x_await_change "$boomprobe_title" "$first_pid" "${pause_field[@]}" "$before" || fail "the pause count did not change"
before=$(x_look "$boomprobe_title" "$first_pid" "${call_string[@]}")
click "$boomprobe_title" "$first_pid" 561 263
x_await_change "$boomprobe_title" "$first_pid" "${call_string[@]}" "$before" || fail "\"Apply\" did not change the call string"

# "This program :" shows Boomprobe's own path; a click makes it the call back,
# and the call string shows it.
before=$(x_look "$boomprobe_title" "$first_pid" "${call_string[@]}")
click "$boomprobe_title" "$first_pid" 126 144
x_await_change "$boomprobe_title" "$first_pid" "${call_string[@]}" "$before" \
    || fail "a click on this program's path did not change the call string"
# Then "Make the Call".
click "$boomprobe_title" "$first_pid" 530 388
say "set the pause to $pause_count, clicked this program's path, then \"Make the Call\""
await_exit "$first_pid" "the first Boomprobe"
status=0
wait "$first_pid" || status=$?
[ "$status" -eq 0 ] || fail "the first Boomprobe ended with status $status; its output is in $log"
say "the first Boomprobe has closed"

# Boomerun's window: its process is the one that owns it.
boomerun_pid=$(x_await_process "$boomerun_title") || fail "Boomerun did not show its window"
started_pids+=("$boomerun_pid")
[ "$(tr '\0' '\n' <"/proc/$boomerun_pid/cmdline" | tail -n 1)" = "$pause_count" ] \
    || fail "Boomerun was not called with the pause of $pause_count: $(tr '\0' ' ' <"/proc/$boomerun_pid/cmdline")"
x_await_settled "$boomerun_title" "$boomerun_pid" || fail "Boomerun's window was never painted"
say "Boomerun shows \"The program is restarting.\" (process $boomerun_pid)"
shot 2-boomerun.png

# The new Boomprobe: a window of that title whose process is not the first's
# (the first one's window can outlive its process for a moment).
second_pid=$(x_await_process "$boomprobe_title" "$first_pid") || fail "no new Boomprobe appeared"
started_pids+=("$second_pid")
x_await_settled "$boomprobe_title" "$second_pid" || fail "the new Boomprobe's window was never painted"
say "a new Boomprobe is up (process $second_pid): the call worked"
shot 3-boomprobe-again.png

# " Close Test" ends it.
click "$boomprobe_title" "$second_pid" 73 388
await_exit "$second_pid" "the new Boomprobe"
say "closed the new Boomprobe with \" Close Test\""
echo "Round trip complete; screenshots in $shots"

#!/usr/bin/env bash
# Both programs started on a display of the script's own, where the icon
# theme every other falls back to has a cache of 40 GB, found through
# XDG_DATA_HOME and then through XDG_DATA_DIRS. The cache is a sparse file: it
# takes no room on the disk. Each program must show its window with its icon
# and go on running, having held far less than the cache in memory, until the
# script ends it. Exits non-zero when any program does not.
#
#   tests/e2e/oversized-icon-cache.sh BIN_DIR
set -euo pipefail

bin_dir="$(cd "$1" && pwd)"
step_limit=40   # seconds a window may take to show with its icon

source "$(dirname "$0")/../../scripts/lib.sh"

work="$(mktemp -d)"
chmod 700 "$work"
private_xvfb_pid=""
program_pid=""
cleanup() {
    local status=$?
    stop_process "$program_pid"
    stop_process "$private_xvfb_pid"
    rm -rf "$work"
    # Nothing the programs started may outlive the run.
    stop_marked_processes || status=1
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "$*" >&2
    exit 1
}

mark_started_processes
start_private_xvfb "$work"
export QT_QPA_PLATFORM=xcb
# The home folder's icons are looked for too.
export HOME="$work/home"
mkdir -p "$HOME" "$work/no-icons"

theme="$work/data/icons/hicolor"
mkdir -p "$theme/16x16/apps"
printf '[Icon Theme]\nName=Hicolor\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n' \
    >"$theme/index.theme"
# Made last, so that it is not older than the folders it would list and is
# taken as current.
truncate -s 40G "$theme/icon-theme.cache"
[ "$(du -k "$theme/icon-theme.cache" | cut -f1)" -lt 1024 ] || fail "the file system cannot hold a sparse file"

# Peak memory allowed, in KiB: a fortieth of the cache.
peak_limit=$(( 1024 * 1024 ))

# Whether the process is running: one that has ended stays a zombie until it
# is waited for.
running() {
    local state
    state=$(ps -o stat= -p "$1") || return 1
    [[ "$state" != Z* ]]
}

# shows_its_icon VARIABLE TITLE PROGRAM [PARAMETER...]
# Starts the program with the theme's data folder as VARIABLE names it, waits
# for its window (TITLE) to carry an icon and ends it.
shows_its_icon() {
    local variable="$1" title="$2" program="$3" window="" deadline status
    shift 3
    env XDG_DATA_HOME="$work/no-icons" XDG_DATA_DIRS="$work/no-icons" "$variable=$work/data" \
        "$bin_dir/$program" "$@" >/dev/null 2>"$work/errors" &
    program_pid=$!
    deadline=$(( EPOCHSECONDS + step_limit ))
    while :; do
        if ! running "$program_pid"; then
            status=0
            wait "$program_pid" || status=$?
            program_pid=""
            cat "$work/errors" >&2
            fail "$program ($variable) ended with status $status before its window showed its icon"
        fi
        window=$(x_window "$title" "$program_pid")
        if [ -n "$window" ] && xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('; then
            break
        fi
        [ "$EPOCHSECONDS" -lt "$deadline" ] || fail "$program ($variable) showed no window with an icon within $step_limit s"
        sleep 0.05
    done
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$program_pid/status")
    [ "$peak" -lt "$peak_limit" ] || fail "$program ($variable) held $peak KiB"
    stop_process "$program_pid"
    program_pid=""
    echo "$program ($variable): window with its icon, peak $peak KiB"
}

for variable in XDG_DATA_HOME XDG_DATA_DIRS; do
    # The countdown, whose program icon is looked up once the window is drawn;
    # the pause is the longest, far longer than the window takes to show.
    shows_its_icon "$variable" "Starts a program defined" Boomerun /bin/true 0 1 20
    # The error panel, whose button glyph comes from the theme.
    shows_its_icon "$variable" "Starts a program defined" Boomerun "$work/no-such-program"
    shows_its_icon "$variable" "Boomprobe   ::" Boomprobe
done

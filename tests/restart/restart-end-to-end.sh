#!/usr/bin/env bash
# Restarting into an update, end to end, as an application does it, on a
# virtual display of this script's own: the build is installed under a prefix
# and the installation moved; a C++14 program of the test's own (which logs
# its version and arguments) is built against the moved installation in two
# versions, and restarts itself through the library after its file was
# replaced by rename, after the link it was started by was switched, and
# through BOOMERUN_RELAUNCHER. It comes back with the arguments and the
# directory it was started with, knows that it was restarted (and a program it
# starts does not); one that takes 3 s to close after asking comes back only
# after it has ended. A restart with no display, one through a relauncher that
# is not Boomerun, and one past the loop guard's limit (the run record
# prepared here) are refused, and nothing is started.
#
#   tests/restart/restart-end-to-end.sh BUILD_DIR CXX_COMPILER CXX_FLAGS LINKER_FLAGS
set -euo pipefail

build_dir="$(cd "$1" && pwd)"
cxx_compiler="$2"
cxx_flags="$3"
linker_flags="$4"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/lib.sh"
step_limit=30   # seconds any one restart may take

work="$(mktemp -d)"
private_xvfb_pid=""
cleanup() {
    local status=$?
    await_others_ended || true
    stop_process "$private_xvfb_pid"
    rm -rf "$work"
    # Nothing the programs started may outlive the run.
    stop_marked_processes || status=1
    exit "$status"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until the processes this script started, but the display, have ended
# (a Boomerun that has just started its program ends a moment later).
# (Filtered here, in the shell: a program run to filter would carry the mark.)
others_running() {
    local pid
    for pid in $(lib_marked_processes); do
        [ "$pid" = "$private_xvfb_pid" ] || return 0
    done
    return 1
}
await_others_ended() {
    local deadline=$(( $(date +%s) + step_limit ))
    while others_running; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
step() { echo "== $*"; }

mark_started_processes
start_private_xvfb "$work"
unset QT_QPA_PLATFORM BOOMERUN_RELAUNCHER APPIMAGE APPDIR BOOMERUN_RESTARTED
# Boomerun's run record and the hand-overs in places of this run's own.
export XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
# The installation's Boomerun comes before any on PATH, so which is found
# does not depend on what this machine has installed.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin

step "installing, moving the installation, building the program against it"
cmake --install "$build_dir" --prefix "$work/staged" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
mv "$work/staged" "$work/moved"
cmake -S "$here/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/moved" \
    -DCMAKE_CXX_COMPILER="$cxx_compiler" -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" \
    >"$work/consumer.log" 2>&1 && cmake --build "$work/consumer" >>"$work/consumer.log" 2>&1 \
    || { cat "$work/consumer.log"; fail "the program did not build against the moved installation"; }
v1="$work/consumer/restartable_v1"
v2="$work/consumer/restartable_v2"

# Waits until the log holds N lines; fails after the step limit.
await_lines() {
    local log="$1" count="$2" deadline=$(( $(date +%s) + step_limit ))
    until [ -f "$log" ] && [ "$(wc -l <"$log")" -ge "$count" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || { cat "$log" 2>/dev/null; fail "no restart within $step_limit s"; }
        sleep 0.1
    done
}

# Starts a program that waits to be told to restart, runs COMMAND (the
# update) once it runs, tells it, and checks that it asked for the restart.
restart_after() {
    local program="$1" fifo="$work/tell-$RANDOM" pid
    shift
    mkfifo "$fifo"
    "$program" --restart --when-told "$fifo" &
    pid=$!
    # Its first line is written once it runs, after its start was recorded.
    await_lines "$RESTARTABLE_LOG" 1
    "$@"
    echo go >"$fifo"
    wait "$pid" || fail "$program did not ask for its restart"
}

step "the file replaced by rename while it runs"
mkdir "$work/app"
cp "$v1" "$work/app/restartable"
# A file by the name the system gives the replaced file must never be started.
printf '#!/bin/sh\necho planted >>"$RESTARTABLE_LOG"\n' >"$work/app/restartable (deleted)"
chmod +x "$work/app/restartable (deleted)"
export RESTARTABLE_LOG="$work/replaced.log"
replace() { cp "$v2" "$work/app/restartable.new" && mv "$work/app/restartable.new" "$work/app/restartable"; }
restart_after "$work/app/restartable" replace
await_lines "$RESTARTABLE_LOG" 2
[ "$(sed -n 2p "$RESTARTABLE_LOG")" = "version 2 [$work/app/restartable]" ] \
    || { cat "$RESTARTABLE_LOG"; fail "the new version did not come back by the program's path"; }
echo "$(sed -n 1p "$RESTARTABLE_LOG" | cut -c1-9) came back as $(sed -n 2p "$RESTARTABLE_LOG" | cut -c1-9)"

step "started through a link that the update switches"
mkdir -p "$work/linked/v1" "$work/linked/v2"
cp "$v1" "$work/linked/v1/restartable"
cp "$v2" "$work/linked/v2/restartable"
ln -s v1 "$work/linked/current"
export RESTARTABLE_LOG="$work/linked.log"
switch() { ln -s v2 "$work/linked/next" && mv -T "$work/linked/next" "$work/linked/current"; }
restart_after "$work/linked/current/restartable" switch
await_lines "$RESTARTABLE_LOG" 2
[ "$(sed -n 2p "$RESTARTABLE_LOG")" = "version 2 [$work/linked/current/restartable]" ] \
    || { cat "$RESTARTABLE_LOG"; fail "the link's new target did not come back by the link"; }
echo "came back through the switched link as version 2"

step "through BOOMERUN_RELAUNCHER, with none in the installation"
mkdir "$work/elsewhere"
mv "$work/moved/bin/Boomerun" "$work/elsewhere/Boomerun"
export RESTARTABLE_LOG="$work/variable.log"
BOOMERUN_RELAUNCHER="$work/elsewhere/Boomerun" "$work/app/restartable" --restart || fail "the restart was refused"
await_lines "$RESTARTABLE_LOG" 2
[ "$(sed -n 2p "$RESTARTABLE_LOG")" = "version 2 [$work/app/restartable]" ] \
    || { cat "$RESTARTABLE_LOG"; fail "no restart through BOOMERUN_RELAUNCHER"; }
echo "restarted through $work/elsewhere/Boomerun"

# A refused restart: the program goes on (ends with its own status 1 here),
# says why, and starts nothing.
refused() {
    local expected="$1" status=0
    shift
    export RESTARTABLE_LOG="$work/refused-$RANDOM.log"
    "$@" >"$work/refused.out" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { cat "$work/refused.out"; fail "ended with status $status, not refused"; }
    grep -qF "$expected" "$work/refused.out" || { cat "$work/refused.out"; fail "not refused for its cause"; }
    grep -qx "nothing was started" "$work/refused.out" || fail "a process was started"
    [ "$(wc -l <"$RESTARTABLE_LOG")" -eq 1 ] || fail "the program was started again"
    sed -n 1p "$work/refused.out"
}

step "the arguments and the directory handed over"
# From here on through the Boomerun moved away from the installation.
export BOOMERUN_RELAUNCHER="$work/elsewhere/Boomerun"
mkdir -p "$work/handed/some dir"
cp "$v1" "$work/handed/restartable"
export RESTARTABLE_LOG="$work/handed.log" RESTARTABLE_STATE_LOG="$work/handed.state"
(cd "$work/handed/some dir" && "$work/handed/restartable" --restart --keep-arguments --flag "two words") \
    || fail "the restart was refused"
await_lines "$RESTARTABLE_STATE_LOG" 4
first="$(sed -n 1p "$RESTARTABLE_LOG")"
[ "$(sed -n 2p "$RESTARTABLE_LOG")" = "$first" ] && [ "$first" = \
    "version 1 [$work/handed/restartable] [--restart] [--keep-arguments] [--flag] [two words]" ] \
    || { cat "$RESTARTABLE_LOG"; fail "it did not come back with its arguments"; }
# The first start ends before the second begins; only the second was restarted.
sed -n 1p "$RESTARTABLE_STATE_LOG" | grep -q "^start [0-9]* [0-9]* restarted 0 child unset directory $work/handed/some dir\$" \
    && sed -n 3p "$RESTARTABLE_STATE_LOG" | grep -q "^start [0-9]* [0-9]* restarted 1 child unset directory $work/handed/some dir\$" \
    || { cat "$RESTARTABLE_STATE_LOG"; fail "it did not come back in its directory, told it was restarted"; }
unset RESTARTABLE_STATE_LOG
echo "came back as $(sed -n 2p "$RESTARTABLE_LOG" | cut -d' ' -f3-) in \"some dir\", restarted"

step "a program that takes 3 s to close after asking"
mkdir "$work/slow"
cp "$v1" "$work/slow/restartable"
export RESTARTABLE_LOG="$work/slow.log" RESTARTABLE_STATE_LOG="$work/slow.state"
"$work/slow/restartable" --restart --linger 3000 || fail "the restart was refused"
await_lines "$RESTARTABLE_STATE_LOG" 4
read -r _ old_pid _ <<<"$(sed -n 1p "$RESTARTABLE_STATE_LOG")"
read -r event pid ended_ns <<<"$(sed -n 2p "$RESTARTABLE_STATE_LOG")"
[ "$event $pid" = "end $old_pid" ] || { cat "$RESTARTABLE_STATE_LOG"; fail "the new instance started before the old one ended"; }
read -r event pid started_ns _ <<<"$(sed -n 3p "$RESTARTABLE_STATE_LOG")"
[ "$event" = start ] && [ "$pid" != "$old_pid" ] && [ "$started_ns" -gt "$ended_ns" ] \
    || { cat "$RESTARTABLE_STATE_LOG"; fail "the new instance started before the old one ended"; }
unset RESTARTABLE_STATE_LOG
echo "the new instance started $(( (started_ns - ended_ns) / 1000000 )) ms after the old one ended"

step "no display"
refused "DISPLAY and WAYLAND_DISPLAY are not set" \
    env -u DISPLAY -u WAYLAND_DISPLAY BOOMERUN_RELAUNCHER="$work/elsewhere/Boomerun" "$work/app/restartable" --restart
silent=900
while [ -e "/tmp/.X11-unix/X$silent" ]; do silent=$((silent + 1)); done
refused "the display named does not answer (DISPLAY=:$silent)" \
    env DISPLAY=":$silent" BOOMERUN_RELAUNCHER="$work/elsewhere/Boomerun" "$work/app/restartable" --restart

step "a relauncher that is not Boomerun"
refused "The relauncher /bin/true is not a Boomerun this library can speak to" \
    "$work/app/restartable" --restart --relauncher /bin/true

step "the loop guard"
mkdir "$work/looping"
cp "$v1" "$work/looping/restartable"
mkdir -p -m 0700 "$XDG_STATE_HOME/boomerun"
for _ in 1 2 3; do
    printf '{"time":"%s","program":"%s","message":"","visibility":"0","pause":"2","handover":true,"waited_ms":0,"waited_for":"pause","outcome":"confirmed","status":0,"program_status":null,"program_signal":null,"pid":1}\n' \
        "$(date -u +%Y-%m-%dT%H:%M:%S.%3NZ)" "$work/looping/restartable" >>"$XDG_STATE_HOME/boomerun/runs.jsonl"
done
refused "This program was restarted 3 times in the last 60 s; restarting it again was refused to stop a restart loop." \
    "$work/looping/restartable" --restart

await_others_ended || fail "a program this test started is still running"

#!/usr/bin/env bash
# Both programs in a Wayland session: a headless compositor (weston) on a
# socket of its own, with a session bus and runtime folder of their own.
# Boomerun maps its window under its application id and starts the program
# at the pause count, then ends with status 0; Boomprobe maps its window
# under its own id. What the programs say to the compositor is read from
# Wayland's protocol log (WAYLAND_DEBUG).
#
#   tests/wayland/wayland-session.sh BIN_DIR RECORDER
set -euo pipefail

bin_dir="$(cd "$1" && pwd)"
recorder="$2"
step_limit=30   # seconds any one step may take
slack="${BOOMERUN_TIMING_SLACK:-1}"

work="$(mktemp -d)"
chmod 700 "$work"
started_pids=()
cleanup() {
    # Only what this script started, newest first.
    for (( i=${#started_pids[@]}-1; i>=0; i-- )); do
        kill "${started_pids[i]}" 2>/dev/null || true
        wait "${started_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log") (last lines)"; tail -n 15 "$log"; } >&2
    done
    exit 1
}

# Waits until the command succeeds, at most step_limit seconds.
await() {
    local deadline=$(( $(date +%s) + step_limit ))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY

# The session bus, ready once it has printed its address.
mkfifo "$work/bus-address"
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" --print-address=3 \
    3>"$work/bus-address" >"$work/dbus.log" 2>&1 &
started_pids+=($!)
read -r -t "$step_limit" DBUS_SESSION_BUS_ADDRESS <"$work/bus-address" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS

socket="boomerun-test-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
started_pids+=($!)
await test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not open its socket"
export WAYLAND_DISPLAY="$socket"
# Wayland itself, not a fallback to another platform.
export QT_QPA_PLATFORM=wayland
export WAYLAND_DEBUG=client

# A window is mapped once its surface has a buffer attached and committed
# after the compositor's first configure was acknowledged.
mapped_as() {
    local log="$1" app_id="$2"
    grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$log" &&
        grep -q 'xdg_surface@[0-9]*\.ack_configure(' "$log" &&
        awk '/ack_configure\(/ { acked = 1 } acked && /wl_surface@[0-9]*\.attach\(wl_buffer@/ { attached = 1 }
             attached && /wl_surface@[0-9]*\.commit\(\)/ { found = 1 } END { exit !found }' "$log"
}

echo "== Boomerun, pause 3 ticks"
cp "$recorder" "$work/recorder"
before_ns=$(date +%s%N)
status=0
timeout 60 "$bin_dir/Boomerun" "$work/recorder" "On Wayland" 1 3 >"$work/boomerun.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "Boomerun ended with status $status"
mapped_as "$work/boomerun.log" example.boomerun.Boomerun || fail "Boomerun did not map its window"
echo "Boomerun mapped its window as example.boomerun.Boomerun and ended with status 0"
await grep -q '^end$' "$work/recorder.record" || fail "the program was not started"
started_ns=$(sed -n 's/^realtime_ns //p' "$work/recorder.record" | head -n 1)
elapsed_ms=$(( (started_ns - before_ns) / 1000000 ))
echo "the program started ${elapsed_ms} ms after Boomerun"
# Three ticks of 400 ms lie between Boomerun's start and the launch.
[ "$elapsed_ms" -ge 1200 ] || fail "the program started before the pause count (${elapsed_ms} ms)"
[ "$elapsed_ms" -le $(( 10000 * slack )) ] || fail "the program started late (${elapsed_ms} ms)"

echo "== Boomprobe"
"$bin_dir/Boomprobe" >"$work/boomprobe.log" 2>&1 &
probe_pid=$!
started_pids+=("$probe_pid")
await mapped_as "$work/boomprobe.log" example.boomerun.Boomprobe || fail "Boomprobe did not map its window"
kill -0 "$probe_pid" 2>/dev/null || fail "Boomprobe ended by itself"
echo "Boomprobe mapped its window as example.boomerun.Boomprobe"

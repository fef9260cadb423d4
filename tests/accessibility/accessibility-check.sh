#!/usr/bin/env bash
# The accessibility tree of both programs as a screen reader sees it: each
# program runs on a virtual display of this script's own, with a session bus
# and an accessibility bus and registry of its own, and walk-tree.py goes
# through each state of its windows. It fails on a control that can take the
# focus but has no name, or on two such controls of one window with the same
# name. Everything it started is stopped again, by its id.
#
#   accessibility-check.sh PROGRAM_DIR RECORDER
#
# Exit status 77 (skipped) only when the machine cannot run the check at all:
# no Xvfb, D-Bus daemon, accessibility bus or Python binding of the AT-SPI
# client library.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../scripts/lib.sh"

program_dir="$1"
recorder="$2"
python=/usr/bin/python3
bus_launcher=/usr/libexec/at-spi-bus-launcher

for tool in Xvfb dbus-daemon "$bus_launcher" "$python"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed" >&2
        exit 77
    fi
done
if ! "$python" -c "import gi; gi.require_version('Atspi', '2.0')" 2>/dev/null; then
    echo "SKIP: the Python binding of the AT-SPI client library (gir1.2-atspi-2.0, python3-gi) is not installed" >&2
    exit 77
fi

work="$(mktemp -d)"
xvfb_pid="" session_bus_pid="" launcher_pid=""
finish() {
    local status=$?
    stop_process "$launcher_pid"
    stop_process "$session_bus_pid"
    stop_process "$xvfb_pid"
    # What the buses started for themselves (the accessibility bus's own
    # daemon, the registry) carries this script's mark.
    stop_marked_processes 2>/dev/null || true
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
mark_started_processes

start_private_xvfb "$work"
xvfb_pid=$private_xvfb_pid

# A session bus of this run's own; the accessibility bus is found through it.
mkfifo "$work/session-bus-address"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" --print-address=3 \
    3>"$work/session-bus-address" >/dev/null 2>&1 &
session_bus_pid=$!
# The daemon writes its address once it takes connections.
read -r -t 20 address <"$work/session-bus-address" || true
if [ -z "${address:-}" ]; then
    echo "the session bus did not start" >&2
    exit 1
fi
export DBUS_SESSION_BUS_ADDRESS="$address"
# The accessibility bus's daemon and the registry are found among the
# system's D-Bus service files, whatever the tests' own data folders say.
XDG_DATA_DIRS=/usr/local/share:/usr/share "$bus_launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!

export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0
"$python" "$here/walk-tree.py" "$program_dir" "$recorder" "$work"

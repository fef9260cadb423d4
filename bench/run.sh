#!/usr/bin/env bash
# Installs what is missing, builds the programs and the benchmarks in Release
# (build-bench/), runs every figure and prints one table: figure, ours,
# reference, ratio, goal, met. Every wait is bounded.
#
#   ./bench/run.sh                    # the full run, about ten minutes
#   BENCH_RUNS=3 ./bench/run.sh       # fewer runs per timing figure, for a quick look
#
# Figures: 1 launch precision (pause 2, 4, 20; idle and with one core busy;
# offscreen and on Xvfb), 2 start-up to first paint (with the desktop's icon
# themes, as a desktop has them, and with them hidden), 3 round trip through
# Boomerun, 4 peak memory, 5 the directory lists opening 50,000 entries, 6 the
# new instance after an old one that closes later than the pause.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/lib.sh
scripts/install-deps.sh "${BENCH_PACKAGES[@]}"

runs="${BENCH_RUNS:-10}"
startup_runs="${BENCH_STARTUP_RUNS:-60}"
memory_runs="${BENCH_MEMORY_RUNS:-5}"

build=build-bench
cmake --preset bench >/dev/null
cmake --build --preset bench
bin="$PWD/$build/bin"

work="$(mktemp -d)"
chmod 700 "$work"
export XDG_RUNTIME_DIR="$work"
# Boomerun's run record goes here, not into the home of whoever runs this.
export XDG_STATE_HOME="$work/state"
# A session bus address of the run's own, where nothing listens: with none
# named, the first Qt program on a display would start a bus of its own (when
# dbus-x11 is installed), which outlives the program and holds the run up.
# The programs need no bus.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
unset DBUS_SESSION_BUS_PID
# Where the icon themes are hidden for the second pair of start-up rows: data
# folders that hold no icons.
mkdir -p "$work/no-icons"
busy_pid=""
private_xvfb_pid=""
cleanup() {
    stop_process "$busy_pid"
    stop_process "$private_xvfb_pid"
    rm -rf "$work"
    stop_marked_processes || true
}
trap cleanup EXIT
mark_started_processes

table="$work/table"
row() { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$table"; }
# met VALUE OP BOUND: "yes" or "no"
met() { awk -v v="$1" -v b="$3" -v op="$2" 'BEGIN { ok = op == "<=" ? v <= b : v < b; print ok ? "yes" : "no" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
field() { awk -v key="$1" '{ for (i = 1; i < NF; ++i) if ($i == key) print $(i + 1) }'; }

# The platform a figure draws on: offscreen, or Qt's X11 plugin on a private Xvfb.
use_platform() {
    if [ "$1" = offscreen ]; then
        export QT_QPA_PLATFORM=offscreen
        unset DISPLAY
        return
    fi
    if [ -z "$private_xvfb_pid" ]; then
        start_private_xvfb "$work" 1280x1024x24
        xvfb_display="$DISPLAY"
    fi
    export QT_QPA_PLATFORM=xcb
    export DISPLAY="$xvfb_display"
}

# One core kept busy by a loop pinned to it, or none.
use_load() {
    if [ "$1" = busy ] && [ -z "$busy_pid" ]; then
        taskset -c 0 sh -c 'while :; do :; done' &
        busy_pid=$!
    elif [ "$1" = idle ] && [ -n "$busy_pid" ]; then
        stop_process "$busy_pid"
        busy_pid=""
    fi
}

echo "Figure 1: launch precision ($runs runs each)"
for platform in offscreen xvfb; do
    use_platform "$platform"
    for load in idle busy; do
        use_load "$load"
        floor="$(timeout $((runs * 16 + 30)) "$bin/relaunch_bench" spawn "$bin/recorder" "$runs" 2>/dev/null)"
        floor="$(field median_ms <<<"$floor") / $(field max_ms <<<"$floor") ms"
        for pause in 2 4 20; do
            result="$(timeout $((runs * (pause * 400 + 16000) / 1000 + 30)) \
                "$bin/relaunch_bench" precision "$bin/boomerun_countdown" "$bin/recorder" "$pause" "$runs" \
                2>"$work/precision.log")" || { cat "$work/precision.log" >&2; exit 1; }
            median="$(field median_ms <<<"$result")"
            max="$(field max_ms <<<"$result")"
            early="$(field early <<<"$result")"
            ok="$( [ "$early" = 0 ] && [ "$(met "$median" "<=" 8)" = yes ] && [ "$(met "$max" "<=" 15)" = yes ] \
                && echo yes || echo no)"
            row "1 launch late, pause $pause, $platform, $load: median / max" \
                "$median / $max ms (tick $(field tick_median_ms <<<"$result") / $(field tick_max_ms <<<"$result"))" \
                "spawn floor $floor" "-" "0..8 / 0..15 ms" "$ok"
            if [ "$pause" = 2 ]; then
                row "1 Boomerun start to countdown start, $platform, $load" "$(field to_countdown_ms <<<"$result") ms" \
                    "-" "-" "-" "-"
            fi
        done
    done
    use_load idle
done

# The machine's speed drifts, from one second to the next on a shared host, so
# the programs are timed in rounds of one run each (after a warm-up run of its
# own, which also takes the first run's cost after hyperfine starts), one right
# after another, and each ratio is the median of the ratios within a round: a
# slow spell weighs on both sides alike. Each round times the three with the
# icon themes as installed, then the three again with the themes hidden (data
# folders without icons), each against its own reference.
echo "Figure 2: start-up to first paint ($startup_runs runs each)"
median_column() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
startup_round() {
    timeout 60 hyperfine --shell=none --warmup 1 --runs 1 --style none \
        --export-csv "$work/startup.csv" \
        "$bin/startup_reference" "$bin/boomerun_startup $bin/recorder" "$bin/boomprobe_startup" >/dev/null
    # One line per round: each program's time in ms.
    awk -F, 'NR > 1 { printf "%s%.3f", (NR > 2 ? " " : ""), $4 * 1000 } END { print "" }' "$work/startup.csv"
}
for platform in offscreen xvfb; do
    use_platform "$platform"
    : >"$work/startup-themes"
    : >"$work/startup-hidden"
    for round in $(seq "$startup_runs"); do
        startup_round >>"$work/startup-themes"
        XDG_DATA_DIRS="$work/no-icons" XDG_DATA_HOME="$work/no-icons" startup_round >>"$work/startup-hidden"
    done
    for themes in themes hidden; do
        rounds="$work/startup-$themes"
        label="$( [ "$themes" = themes ] && echo "icon themes" || echo "themes hidden")"
        reference="$(awk '{ print $1 }' "$rounds" | median_column)"
        for entry in "2:Boomerun:1.05" "3:Boomprobe:1.15"; do
            IFS=: read -r column name goal <<<"$entry"
            ours="$(awk -v c="$column" '{ print $c }' "$rounds" | median_column)"
            r="$(printf '%.3f' "$(awk -v c="$column" '{ print $c / $1 }' "$rounds" | median_column)")"
            if [ "$themes" = themes ]; then
                row "2 start-up to first paint, $name, $platform, $label (median)" "$(printf '%.1f' "$ours") ms" \
                    "$(printf '%.1f' "$reference") ms" "$r" "<= $goal" "$(met "$r" "<=" "$goal")"
            else
                row "2 start-up to first paint, $name, $platform, $label (median)" "$(printf '%.1f' "$ours") ms" \
                    "$(printf '%.1f' "$reference") ms" "$r" "-" "-"
            fi
        done
    done
done

echo "Figure 3: round trip ($runs runs each)"
for platform in offscreen xvfb; do
    use_platform "$platform"
    result="$(timeout $((runs * 17 + 30)) "$bin/relaunch_bench" roundtrip "$bin/bench_caller" "$bin/Boomerun" \
        "$bin/recorder" 2 "$runs" 2>"$work/roundtrip.log")" || { cat "$work/roundtrip.log" >&2; exit 1; }
    median="$(field median_ms <<<"$result")"
    r="$(ratio "$median" 800)"
    if [ "$platform" = offscreen ]; then
        goal="<= 1.08"
        ok="$(met "$r" "<=" 1.08)"
    else
        goal="-"
        ok="-"
    fi
    row "3 round trip, pause 2, $platform (median; max $(field max_ms <<<"$result") ms)" "$median ms" \
        "800 ms ideal" "$r" "$goal" "$ok"
done

echo "Figure 4: peak memory ($memory_runs runs each)"
peak_kib() {
    local values=()
    for _ in $(seq "$memory_runs"); do
        timeout 30 /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
        values+=("$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")")
    done
    printf '%s\n' "${values[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
for platform in offscreen xvfb; do
    use_platform "$platform"
    reference="$(peak_kib "$bin/startup_reference")"
    for entry in "Boomerun:boomerun_startup $bin/recorder" "Boomprobe:boomprobe_startup"; do
        name="${entry%%:*}"
        # shellcheck disable=SC2086
        ours="$(peak_kib $bin/${entry#*:})"
        r="$(ratio "$ours" "$reference")"
        row "4 peak memory at first paint, $name, $platform" "$ours KiB" "$reference KiB" "$r" "<= 1.15" \
            "$(met "$r" "<=" 1.15)"
    done
    # The whole run of the real Boomerun: start, pause 2, launch, end.
    ours="$(peak_kib "$bin/Boomerun" "$bin/recorder" 0 1 2)"
    r="$(ratio "$ours" "$reference")"
    row "4 peak memory, whole run of Boomerun, $platform" "$ours KiB" "$reference KiB" "$r" "<= 1.15" \
        "$(met "$r" "<=" 1.15)"
done

echo "Figure 5: the directory lists opening 50,000 entries"
use_platform offscreen
timeout 300 "$bin/directory_open_bench" 50000 >"$work/directory.txt" 2>/dev/null
lists="$(awk '/both lists/ { print $(NF - 2) }' "$work/directory.txt")"
bare="$(awk '/bare readdir/ { print $(NF - 1) }' "$work/directory.txt")"
row "5 directory lists open and draw 50,000 entries" "$lists ms" "$bare ms bare readdir" \
    "$(ratio "$lists" "$bare")" "< 500 ms" "$(met "$lists" "<" 500)"

echo "Figure 6: the new instance after an old one that closes 1.5 s after asking ($runs runs each)"
for platform in offscreen xvfb; do
    use_platform "$platform"
    floor="$(timeout $((runs * 16 + 30)) "$bin/relaunch_bench" spawn "$bin/recorder" "$runs" 2>/dev/null)"
    floor="$(field median_ms <<<"$floor") / $(field max_ms <<<"$floor") ms"
    result="$(timeout $((runs * 18 + 30)) "$bin/relaunch_bench" handover "$bin/late_caller" "$bin/Boomerun" \
        "$bin/recorder" 2 1500 "$runs" 2>"$work/handover.log")" || { cat "$work/handover.log" >&2; exit 1; }
    median="$(field median_ms <<<"$result")"
    max="$(field max_ms <<<"$result")"
    early="$(field early <<<"$result")"
    ok="$( [ "$early" = 0 ] && [ "$(met "$median" "<=" 10)" = yes ] && [ "$(met "$max" "<=" 25)" = yes ] \
        && echo yes || echo no)"
    row "6 new instance after the old one ended, pause 2, $platform: median / max ($early before its end)" \
        "$median / $max ms" "spawn floor $floor" "-" "0..10 / 0..25 ms" "$ok"
done

echo
echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
{
    printf 'figure\tours\treference\tratio\tgoal\tmet\n'
    cat "$table"
} | column -t -s $'\t'

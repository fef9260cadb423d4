#!/usr/bin/env bash
# Proves the Windows programs end to end under Wine, on a virtual display of
# its own with Wine's X11 driver and a Wine prefix of its own:
#   1. Boomerun.exe with the recorder as the program: the window shows, the
#      recorder starts after the pause and Boomerun exits;
#   2. Boomerun.exe with a program that does not exist: it stops on the error
#      panel (and the information panel opens from its title) and starts
#      nothing; its help prints, whole, on the default printer, which is a
#      PDF printer of the machine's CUPS that Wine lists as a Windows printer;
#   3. the round trip Boomprobe.exe -> Boomerun.exe -> Boomprobe.exe, by
#      clicks, with Boomprobe's help panel and program chooser on the way.
# Saves a screenshot of each window and prints what happened; exits non-zero
# when any step does not happen.
#
#   scripts/windows-end-to-end.sh BUILD_DIR SCREENSHOT_DIR
set -euo pipefail

build_dir="$(cd "$1" && pwd)"
bin_dir="$build_dir/bin"
shots="$2"
mkdir -p "$shots"
shots="$(cd "$shots" && pwd)"
step_limit=60   # seconds any one step may take; Wine starts slowly

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pdf-printer.sh"

work="$(mktemp -d)"
private_xvfb_pid=""
cleanup() {
    local status=$?
    wineserver -k >/dev/null 2>&1 || true
    stop_process "$private_xvfb_pid"
    stop_pdf_printer
    rm -rf "$work"
    stop_marked_processes || status=1
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' TERM INT

started=$(date +%s%N)
say() { printf '%6d ms  %s\n' $(( ($(date +%s%N) - started) / 1000000 )) "$*"; }

mark_started_processes
start_private_xvfb "$work" 1024x768x24
# Wine lists the CUPS printers as Windows printers, with the CUPS default as
# the Windows default.
start_pdf_printer

# A prefix of its own, so that the headless tests' prefix keeps its null driver.
export WINEPREFIX="$build_dir/wineprefix-desktop"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
say "setting up the Wine prefix $WINEPREFIX"
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
# The programs ask for the system's sans-serif and serif faces, which Windows
# calls Arial and Times New Roman; here they are the machine's DejaVu faces.
# The X11 driver draws the windows; Wine's own desktop is not shown.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'DejaVu Sans' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'DejaVu Serif' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Shell Dlg' /d 'DejaVu Sans' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Shell Dlg 2' /d 'DejaVu Sans' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /d 'DejaVu Sans' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /d 'DejaVu Sans' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11 /f >/dev/null 2>&1
# No window manager runs here: Wine draws the windows' frames and captions
# itself, as Windows does, instead of leaving them to one.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

fail() { say "$*"; report_failure; exit 1; }

shot() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$1"
    say "screenshot $shots/$1"
}

report_failure() {
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shots/failed.png" || true
    echo "  the screen is in $shots/failed.png"
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "  visible window: $(xdotool getwindowname "$window" 2>/dev/null)"
    done
}

# Waits for a visible window whose title holds the text; prints its id.
await_window() {
    local title="$1" deadline=$(( $(date +%s) + step_limit )) window
    while [ "$(date +%s)" -lt "$deadline" ]; do
        for window in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
            echo "$window"
            return 0
        done
        sleep 0.1
    done
    say "no window \"$title\" appeared within $step_limit s" >&2
    report_failure >&2
    return 1
}

# Waits until a window has been painted and has settled: its pixels are no
# longer all one colour and stay the same over two looks 0.3 s apart. Nothing
# outside the program signals a paint, so the screen is looked at.
await_paint() {
    local deadline=$(( $(date +%s) + step_limit )) previous="" current
    while :; do
        current=$(xwd -id "$1" -silent 2>/dev/null | xwdtopnm 2>/dev/null | ppmhist -noheader 2>/dev/null) \
            || fail "window $1 went away before it was painted"
        if [ "$current" = "$previous" ] && [ "$(echo "$current" | wc -l)" -gt 2 ]; then
            return 0
        fi
        [ "$(date +%s)" -lt "$deadline" ] || fail "window $1 was never painted"
        previous="$current"
        sleep 0.3
    done
}

# What the screen shows where a window is. (The X server's answer for the
# window itself can hold pixels the screen does not show.)
on_screen() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut "$X" "$Y" "$WIDTH" "$HEIGHT" 2>/dev/null | pnmdepth 255 2>/dev/null
}

# Moves a window by an offset, as a user's drag would. Wine does not learn of
# a move it did not make: clicks on the window go astray after it, keys do not.
move_by() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool windowmove "$1" $(( X + $2 )) $(( Y + $3 ))
}

await_exit() {
    timeout "$step_limit" tail --pid="$1" -f /dev/null || fail "$2 did not end within $step_limit s"
}

# Clicks at a point of a window's client area, in the window's own pixels.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

# The same in a window with a caption: its client area starts inside the
# frame Wine draws, 3 pixels in and 22 down (the border and the caption).
click_framed() { click "$1" $(( $2 + 3 )) $(( $3 + 22 )); }

# The recorder writes each start into a file beside itself.
cp "$bin_dir/recorder.exe" "$work/recorder.exe"
recorder="Z:${work//\//\\}\\recorder.exe"
record="$work/recorder.exe.record"
log="$shots/programs.log"
: >"$log"

boomerun_title='Starts a program defined in the calling parameter strings'
boomprobe_title='Boomprobe   ::'

# 1. A pause of ten ticks (4 s), shown: the recorder starts and Boomerun ends.
# Wine takes a second or two to show a program's first window, so a pause
# of two ticks could end before there is a window to look at.
launch_started=$(date +%s%N)
wine "$bin_dir/Boomerun.exe" "$recorder" "Hello from Wine" 1 10 >>"$log" 2>&1 &
boomerun_pid=$!
boomerun=$(await_window "$boomerun_title")
await_paint "$boomerun"
shot 1-boomerun-counting.png
await_exit "$boomerun_pid" "Boomerun"
grep -q '^end' "$record" 2>/dev/null || fail "Boomerun ended without starting the recorder"
elapsed_ms=$(( ($(date +%s%N) - launch_started) / 1000000 ))
[ "$elapsed_ms" -ge 4000 ] || fail "the recorder started after $elapsed_ms ms, before the pause of 4000 ms"
say "Boomerun started the recorder and ended, $elapsed_ms ms after it was started"

# 2. A program that does not exist: the error panel, and nothing started.
rm -f "$record"
wine "$bin_dir/Boomerun.exe" 'Z:\nowhere\missing.exe' "Gone" 1 2 >>"$log" 2>&1 &
boomerun_pid=$!
boomerun=$(await_window "$boomerun_title")
await_paint "$boomerun"
# The check runs at the first tick; the panel shows within a tick or two.
sleep 1.5
shot 2-boomerun-error.png
# The title line opens the information panel over the error panel.
click "$boomerun" 200 40
shot 3-boomerun-information.png
kill -0 "$boomerun_pid" 2>/dev/null || fail "Boomerun ended on a faulty call line instead of stopping on its error panel"
[ ! -e "$record" ] || fail "Boomerun started something on a faulty call line"
say "a missing program stopped Boomerun on its error panel; nothing was started"

# "Help", then " Print": the help goes to the default printer, through Wine's
# PostScript driver to CUPS, which writes a PDF. Every letter of the printed
# help must be on its pages; pdftotext's layout mode keeps the letters as they
# stand, and the comparison leaves out the white space that wrapping and
# centring move, and the ligatures the PDF printer makes of "fi" and "fl".
ls "$BOOMERUN_PRINTER_OUTPUT" >"$work/printouts-before"
click "$boomerun" 266 282
shot 3b-boomerun-help.png
click "$boomerun" 264 37
printout=""
deadline=$(( $(date +%s) + step_limit ))
while [ -z "$printout" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "nothing was printed within $step_limit s"
    sleep 0.5
    printout=$(ls "$BOOMERUN_PRINTER_OUTPUT" | grep '\.pdf$' | grep -vxFf "$work/printouts-before" | head -n 1 || true)
done
printout="$BOOMERUN_PRINTER_OUTPUT/$printout"
# The printer writes the file before it has finished it.
until pdfinfo "$printout" >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the printout $printout was never complete"
    sleep 0.5
done
letters() { sed 's/\xef\xac\x81/fi/g; s/\xef\xac\x82/fl/g' | tr -d '[:space:]'; }
help_source="$(dirname "$0")/../relauncher/help/BoomerunHelpPrint.txt"
[ "$(pdftotext -layout "$printout" - | letters)" = "$(letters <"$help_source")" ] \
    || fail "the printout $printout does not hold the help as it stands"
say "the help printed whole on Wine's default printer: $(pdfinfo "$printout" | sed -n 's/^Pages: *//p') pages, made by $(pdfinfo "$printout" | sed -n 's/^Creator: *//p')"
stop_process "$boomerun_pid"

# 3. The round trip, by clicks.
wine "$bin_dir/Boomprobe.exe" >>"$log" 2>&1 &
first_pid=$!
probe=$(await_window "$boomprobe_title")
await_paint "$probe"
shot 4-boomprobe.png
say "Boomprobe is up"

# "This program :" shows Boomprobe's own path; a click makes it the call back.
# Then "Make the Call": Boomerun starts, counts, and starts a new Boomprobe.
click_framed "$probe" 126 144
shot 5-boomprobe-call-back-set.png
click_framed "$probe" 530 388
say "clicked this program's path, then \"Make the Call\""
await_exit "$first_pid" "the first Boomprobe"
# Boomerun counts its pause of 1.6 s in between; a new Boomprobe is what
# proves the call. The first one has ended with its windows, so any Boomprobe
# window now is the new one's, whose id the X server may well have reused.
second=$(await_window "$boomprobe_title")
await_paint "$second"
shot 6-boomprobe-again.png
say "a new Boomprobe is up: the call worked"
second_pid=$(xdotool getwindowpid "$second" 2>/dev/null || true)

# The help panel, then "Done".
click_framed "$second" 411 388
shot 7-boomprobe-help.png
click_framed "$second" 554 26

# The program chooser from "Search", on Wine's drives. With no window manager
# or compositor to keep a window's pixels, Wine puts a window up again only
# when it moves or is painted, not when the X server exposes it; the chooser's
# first paint can reach the display before its window is mapped, which leaves
# it black. A move, as a user's drag would, makes Wine show it.
click_framed "$second" 561 26
chooser=$(await_window 'Boomprobe - the Boomerun developers - 2016')
chooser_drawn=no
for look in $(seq 20); do
    if on_screen "$chooser" | ppmhist -noheader 2>/dev/null | grep -q '^ *192 *192 *192[[:space:]]'; then
        chooser_drawn=yes
        break
    fi
    [ "$look" -ne 2 ] || move_by "$chooser" -100 -100
    sleep 0.5
done
[ "$chooser_drawn" = yes ] || fail "the program chooser opened but was never drawn"
shot 8-boomprobe-chooser.png
say "the program chooser opened on Wine's drives"
# Escape closes it and gives Boomprobe back.
xdotool key --window "$chooser" Escape
deadline=$(( $(date +%s) + step_limit ))
while xdotool search --onlyvisible --name 'Boomprobe - the Boomerun developers - 2016' >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the program chooser did not close on Escape"
    sleep 0.2
done
say "Escape closed the program chooser"

# The new Boomprobe ends with the run.
if [ -n "$second_pid" ]; then
    stop_process "$second_pid"
fi
echo "End to end under Wine complete; screenshots in $shots"

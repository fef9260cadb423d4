#!/usr/bin/env bash
# Proves the Windows programs end to end under Wine, on a virtual display of
# its own with Wine's X11 driver and a Wine prefix of its own:
#   1. Boomerun.exe with the recorder as the program: the window shows, the
#      recorder starts after the pause and Boomerun exits; again with the
#      recorder in a folder with a Greek name and a message in Cyrillic;
#   2. Boomerun.exe with a program that does not exist: it stops on the error
#      panel (and the information panel opens from its title) and starts
#      nothing; its help prints, whole, on the default printer, which is a
#      PDF printer of the machine's CUPS that Wine lists as a Windows printer,
#      and is saved into a folder with a Japanese name;
#   3. the round trip Boomprobe.exe -> Boomerun.exe -> Boomprobe.exe, by
#      clicks, with Boomprobe's help panel and program chooser on the way;
#      then the recorder in the Greek folder, chosen in the program chooser,
#      is called back the same way.
# Letters outside any one legacy code page reach every program unchanged: they
# run with UTF-8 as their code page (cmake/WindowsProgram.manifest).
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

fail() { { say "$*"; report_failure; } >&2; exit 1; }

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

# Every step waits for the condition it needs, up to step_limit, and acts on
# a window found afresh by its title and its process (see x_retry and the
# others in lib.sh), never on an id kept from an earlier step: Wine unmaps,
# maps again and re-creates its X windows for reasons of its own (a move it
# did not make, a change of style), and an X tool given an id that has just
# gone ends with BadWindow. Such a request is made again on the window as it
# is then; any other failure fails the step with a line that says which.

# Waits for a visible window of a process other than OTHER_PID whose title
# holds the text; prints the process's id, which names the window from then
# on (the X window may change under it, the process does not).
await_window() {
    x_await_process "$1" "${2:-}" || fail "no window \"$1\" appeared within $step_limit s"
}

# Waits until a window has been painted and holds still (lib.sh looks at the
# screen: nothing outside the program signals a paint).
await_paint() {
    x_await_settled "$1" "$2" || fail "the window \"$1\" was never painted"
}

# Waits until a point of a window shows a colour (!COLOUR: another one).
await_pixel() {
    x_await_pixel "$1" "$2" "$3" "$4" "$5" || fail "$6"
}

# Moves a window by an offset, as a user's drag would. Wine does not learn of
# a move it did not make: clicks on the window go astray after it, keys do not.
move_by() {
    local geometry X Y WIDTH HEIGHT SCREEN WINDOW
    geometry=$(x_retry "$1" "$2" xdotool getwindowgeometry --shell {}) || fail "the window \"$1\" has no place"
    eval "$geometry"
    x_retry "$1" "$2" xdotool windowmove {} $(( X + $3 )) $(( Y + $4 )) || fail "could not move the window \"$1\""
}

# Waits for the recorder's record to be complete: Boomerun ends once it has
# started the recorder, which writes its record as it runs, a moment later.
await_record() {
    local deadline=$(( $(date +%s) + step_limit ))
    until grep -q '^end' "$1" 2>/dev/null; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "$2"
        sleep 0.1
    done
}

await_exit() {
    timeout "$step_limit" tail --pid="$1" -f /dev/null || fail "$2 did not end within $step_limit s"
}

# Clicks at a point of a window's client area, in the window's own pixels.
click() {
    x_retry "$1" "$2" xdotool mousemove --window {} "$3" "$4" click 1 || fail "could not click at $3,$4 of \"$1\""
}

# A point of the client area of a window with a caption, in the window's
# pixels: it starts inside the frame Wine draws, 3 pixels in and 22 down (the
# border and the caption). Boomerun's window has no frame.
framed() { echo $(( $1 + 3 )) $(( $2 + 22 )); }

# The recorder writes each start into a file beside itself.
cp "$bin_dir/recorder.exe" "$work/recorder.exe"
recorder="Z:${work//\//\\}\\recorder.exe"
record="$work/recorder.exe.record"
log="$shots/programs.log"
: >"$log"

boomerun_title='Starts a program defined in the calling parameter strings'
boomprobe_title='Boomprobe   ::'
chooser_title='Boomprobe - the Boomerun developers - 2016'
silver='192 192 192'

# 1. A pause of twenty ticks (8 s), shown: the recorder starts and Boomerun
# ends. Wine takes a second or two to show a program's first window, more on
# a busy machine, and the window must still be there when it has been painted
# and looked at: the longest pause leaves the most room for that.
launch_started=$(date +%s%N)
wine "$bin_dir/Boomerun.exe" "$recorder" "Hello from Wine" 1 20 >>"$log" 2>&1 &
boomerun_pid=$!
boomerun=$(await_window "$boomerun_title")
await_paint "$boomerun_title" "$boomerun"
shot 1-boomerun-counting.png
await_exit "$boomerun_pid" "Boomerun"
await_record "$record" "Boomerun ended without starting the recorder"
elapsed_ms=$(( ($(sed -n 's/^realtime_ns //p' "$record" | head -n 1) - launch_started) / 1000000 ))
[ "$elapsed_ms" -ge 8000 ] || fail "the recorder started after $elapsed_ms ms, before the pause of 8000 ms"
say "Boomerun started the recorder and ended, $elapsed_ms ms after it was started"
# Its window goes with it, before the next Boomerun shows one of that title.
x_await_gone "$boomerun_title" "$boomerun" || fail "Boomerun's window stayed after it ended"

# 1b. Letters of no one legacy code page: the recorder in a folder with a
# Greek name, a message in Cyrillic on the start panel (the screenshot shows
# it), the longest pause again (8 s), to leave room for the screenshot.
greek="$work/Ωμέγα"
mkdir "$greek"
cp "$bin_dir/utf8_recorder.exe" "$greek/recorder.exe"
greek_recorder="Z:${greek//\//\\}\\recorder.exe"
greek_record="$greek/recorder.exe.record"
launch_started=$(date +%s%N)
wine "$bin_dir/Boomerun.exe" "$greek_recorder" "Перезапуск программы" 1 20 >>"$log" 2>&1 &
boomerun_pid=$!
boomerun=$(await_window "$boomerun_title")
await_paint "$boomerun_title" "$boomerun"
shot 1b-boomerun-cyrillic-message.png
await_exit "$boomerun_pid" "Boomerun"
await_record "$greek_record" "Boomerun ended without starting the recorder in $greek"
# The recorder saw the path it was started by, letter for letter (it writes
# each backslash twice).
grep -qxF "arg ${greek_recorder//\\/\\\\}" "$greek_record" \
    || fail "the recorder in $greek was started by another path: $(grep '^arg' "$greek_record")"
elapsed_ms=$(( ($(sed -n 's/^realtime_ns //p' "$greek_record" | head -n 1) - launch_started) / 1000000 ))
[ "$elapsed_ms" -ge 8000 ] || fail "the recorder in $greek started after $elapsed_ms ms, before the pause of 8000 ms"
say "Boomerun started the recorder in $greek, $elapsed_ms ms after it was started"
x_await_gone "$boomerun_title" "$boomerun" || fail "Boomerun's window stayed after it ended"

# 2. A program that does not exist: the error panel, and nothing started.
# Boomerun runs in a folder with a Japanese name, where its save dialog opens.
rm -f "$record"
japanese="$work/日本語"
mkdir "$japanese"
(cd "$japanese" && exec wine "$bin_dir/Boomerun.exe" 'Z:\nowhere\missing.exe' "Gone" 1 2) >>"$log" 2>&1 &
boomerun_pid=$!
boomerun=$(await_window "$boomerun_title")
# The check runs at the first tick and the error panel shows: silver where
# the start panel is blue.
await_pixel "$boomerun_title" "$boomerun" 15 75 "$silver" "Boomerun did not stop on its error panel"
await_paint "$boomerun_title" "$boomerun"
shot 2-boomerun-error.png
# The title line opens the information panel over the error panel: silver
# above it too.
click "$boomerun_title" "$boomerun" 200 40
await_pixel "$boomerun_title" "$boomerun" 12 45 "$silver" "a click on Boomerun's title did not open the information panel"
await_paint "$boomerun_title" "$boomerun"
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
click "$boomerun_title" "$boomerun" 266 282
# The help's cream field, where the information panel has its first box.
await_pixel "$boomerun_title" "$boomerun" 27 66 "255 251 240" "\"Help\" did not show Boomerun's help"
await_paint "$boomerun_title" "$boomerun"
shot 3b-boomerun-help.png
click "$boomerun_title" "$boomerun" 264 37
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

# " Save to File": the save dialog opens on Boomerun's current directory, the
# folder with the Japanese name, and "Save" writes the help there, each line
# ended by a carriage return and a line feed.
save_title='Boomerun - the Boomerun developers - 2016'
click "$boomerun_title" "$boomerun" 91 37
x_await_window "$save_title" "$boomerun" >/dev/null || fail "\" Save to File\" did not open the save dialog"
await_paint "$save_title" "$boomerun"
shot 3c-boomerun-save.png
click "$save_title" "$boomerun" $(framed 538 366)
saved="$japanese/BoomerunHelp.txt"
deadline=$(( $(date +%s) + step_limit ))
until [ -s "$saved" ] && x_await_gone "$save_title" "$boomerun" 2>/dev/null; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "\"Save\" wrote no $saved"
    sleep 0.2
done
help_display="$(dirname "$0")/../relauncher/help/BoomerunHelp.txt"
[ "$(sed 's/\r$//' "$saved")" = "$(sed 's/\r$//' "$help_display")" ] && [ "$(grep -c $'\r$' "$saved")" -eq "$(wc -l <"$saved")" ] \
    || fail "$saved does not hold the help as it stands, with CR LF line ends"
say "the help was saved into $japanese"
stop_process "$boomerun_pid"

# 3. The round trip, by clicks. Boomprobe starts in the Greek folder, which
# Boomerun and the next Boomprobe inherit as their current directory: the
# program chooser opens there.
(cd "$greek" && exec wine "$bin_dir/Boomprobe.exe") >>"$log" 2>&1 &
first_pid=$!
probe=$(await_window "$boomprobe_title")
await_paint "$boomprobe_title" "$probe"
shot 4-boomprobe.png
say "Boomprobe is up"

# "This program :" shows Boomprobe's own path; a click makes it the call back,
# and the call string shows it. Then "Make the Call": Boomerun starts, counts,
# and starts a new Boomprobe.
call_string=($(framed 20 315) 577 42)
before=$(x_look "$boomprobe_title" "$probe" "${call_string[@]}")
click "$boomprobe_title" "$probe" $(framed 126 144)
x_await_change "$boomprobe_title" "$probe" "${call_string[@]}" "$before" \
    || fail "a click on this program's path did not change the call string"
await_paint "$boomprobe_title" "$probe"
shot 5-boomprobe-call-back-set.png
click "$boomprobe_title" "$probe" $(framed 530 388)
say "clicked this program's path, then \"Make the Call\""
await_exit "$first_pid" "the first Boomprobe"
# Boomerun counts its pause of 1.6 s in between; a new Boomprobe is what
# proves the call: a window of that title whose process is not the first's
# (the first one's window can outlive its process for a moment).
second=$(await_window "$boomprobe_title" "$probe")
await_paint "$boomprobe_title" "$second"
shot 6-boomprobe-again.png
say "a new Boomprobe is up: the call worked"

# The help panel: its teal band at the left, where the main panel is grey.
# Then "Done" gives the main panel back.
teal='0 128 128'
click "$boomprobe_title" "$second" $(framed 411 388)
await_pixel "$boomprobe_title" "$second" $(framed 15 125) "$teal" "\"Help\" did not show Boomprobe's help panel"
await_paint "$boomprobe_title" "$second"
shot 7-boomprobe-help.png
click "$boomprobe_title" "$second" $(framed 554 26)
await_pixel "$boomprobe_title" "$second" $(framed 15 125) "!$teal" "\"Done\" did not close Boomprobe's help panel"
await_paint "$boomprobe_title" "$second"

# The program chooser from "Search", on Wine's drives. With no window manager
# or compositor to keep a window's pixels, Wine puts a window up again only
# when it moves or is painted, not when the X server exposes it; the chooser's
# first paint can reach the display before its window is mapped, which leaves
# it black. A move, as a user's drag would, makes Wine show it: it is made
# every time, once the chooser is up, so that every run takes the same way.
# Wine may answer the move by unmapping or re-creating the chooser's X window,
# so what follows finds it afresh: drawn (its silver on the screen where its
# window now is) and holding still.
click "$boomprobe_title" "$second" $(framed 561 26)
x_await_window "$chooser_title" "$second" >/dev/null || fail "the program chooser did not open"
move_by "$chooser_title" "$second" -100 -100
deadline=$(( $(date +%s) + step_limit ))
until x_on_screen "$chooser_title" "$second" 2>/dev/null | ppmhist -noheader 2>/dev/null \
        | grep -q "^ *${silver// / *}[[:space:]]"; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the program chooser opened but was never drawn"
    sleep 0.1
done
await_paint "$chooser_title" "$second"
shot 8-boomprobe-chooser.png
say "the program chooser opened on Wine's drives"

# Escape closes it and gives Boomprobe back. The key goes to the window with
# the keyboard focus, so the chooser is given the focus first, and the key is
# pressed only once the X server says that the chooser, as it is then, has it.
# Should Wine re-create the chooser's window before the key reaches it, the
# key is lost with the window: the new window is given the focus and the key
# again. A chooser still there with the window that took the key, or unmapped
# for a moment, is left to close: a second Escape would end Boomprobe. It has
# closed when its window is gone, mapped or not (it is deleted on closing).
chooser_window() { xdotool search --all --pid "$second" --name "$chooser_title" 2>/dev/null || true; }
escaped=""
deadline=$(( $(date +%s) + step_limit ))
while [ -n "$(chooser_window)" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the program chooser did not close on Escape"
    chooser=$(x_window "$chooser_title" "$second")
    if [ -n "$chooser" ] && [ "$chooser" != "$escaped" ]; then
        x_retry "$chooser_title" "$second" xdotool windowfocus --sync {} \
            || fail "could not give the program chooser the keyboard focus"
        focused=$(xdotool getwindowfocus -f 2>/dev/null || true)
        if [ -n "$focused" ] && [ "$focused" = "$(x_window "$chooser_title" "$second")" ]; then
            xdotool key Escape || fail "could not press Escape"
            escaped=$focused
        fi
    fi
    sleep 0.05
done
[ -n "$escaped" ] || fail "the program chooser closed before Escape"
x_await_window "$boomprobe_title" "$second" >/dev/null || fail "Boomprobe's window went with the program chooser"
kill -0 "$second" 2>/dev/null || fail "Boomprobe ended with the program chooser"
say "Escape closed the program chooser; Boomprobe is still up"

# The program to call back chosen in the program chooser: the recorder in the
# Greek folder, where the chooser opens. It is moved to be drawn, as above, and
# then driven by keys, which reach it wherever Wine believes it is: Tab from
# the directory list to the programs, which makes the first of them, the
# recorder, the current one, Space to choose it, and Enter for "Ok". The call string changes, and "Make the Call"
# has Boomerun start the recorder there.
before=$(x_look "$boomprobe_title" "$second" "${call_string[@]}")
click "$boomprobe_title" "$second" $(framed 561 87)
x_await_window "$chooser_title" "$second" >/dev/null || fail "the program chooser for the program to call back did not open"
move_by "$chooser_title" "$second" -100 -100
deadline=$(( $(date +%s) + step_limit ))
until x_on_screen "$chooser_title" "$second" 2>/dev/null | ppmhist -noheader 2>/dev/null \
        | grep -q "^ *${silver// / *}[[:space:]]"; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the program chooser opened but was never drawn"
    sleep 0.1
done
await_paint "$chooser_title" "$second"
x_retry "$chooser_title" "$second" xdotool windowfocus --sync {} \
    || fail "could not give the program chooser the keyboard focus"
xdotool key Tab space || fail "could not press Tab and Space"
await_paint "$chooser_title" "$second"
shot 9-boomprobe-chooser-greek.png
xdotool key Return || fail "could not press Enter"
x_await_gone "$chooser_title" "$second" || fail "\"Ok\" did not close the program chooser"
x_await_change "$boomprobe_title" "$second" "${call_string[@]}" "$before" \
    || fail "the program chosen in the chooser did not change the call string"
await_paint "$boomprobe_title" "$second"
shot 10-boomprobe-greek-call-back.png
rm -f "$greek_record"
click "$boomprobe_title" "$second" $(framed 530 388)
await_exit "$second" "the second Boomprobe"
await_record "$greek_record" "the recorder chosen in $greek was not called back"
grep -qxF "arg ${greek_recorder//\\/\\\\}" "$greek_record" \
    || fail "the recorder chosen in $greek was started by another path: $(grep '^arg' "$greek_record")"
say "the recorder chosen in $greek was called back through Boomerun"
echo "End to end under Wine complete; screenshots in $shots"

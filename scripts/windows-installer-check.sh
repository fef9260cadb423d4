#!/usr/bin/env bash
# Proves the Windows setup program and the Authenticode signatures, under a
# headless Wine with a prefix of its own made fresh for each run (the installed
# Boomerun.exe runs on a virtual display of the check's own, with Wine's X11
# driver, as scripts/windows-end-to-end.sh runs the programs):
#   1. a throwaway code-signing certificate, made here, signs a packing of the
#      downloads of its own: the programs inside the zip and the setup program,
#      and the setup program itself, verify against that certificate; a copy
#      of each with one byte changed does not;
#   2. the setup program of an older version (packed here with a lower version
#      number), then the signed setup program over it, both silently (/S):
#      the files in C:\Program Files\Boomerun, the signatures of the programs
#      and of the uninstaller the setup program wrote, the Start menu
#      entry, one uninstall entry with its values, the "App Paths" entry; the
#      installed Boomerun.exe starts a program after its pause; the restart
#      library's example, in a folder of its own with a Japanese name, restarts
#      itself through the installed Boomerun.exe, which it finds by the "App
#      Paths" entry; the installed Boomprobe.exe makes the call to the
#      installed Boomerun.exe by clicks, and a new Boomprobe.exe comes up;
#   3. its silent uninstall, as the uninstall entry gives it, leaves no file,
#      shortcut or registry value of ours;
#   4. the same install and uninstall for the current user only (/CurrentUser),
#      in %LOCALAPPDATA%\Programs\Boomerun with the values under HKCU.
# Prints what it checked; exits non-zero on the first check that fails.
#
#   scripts/windows-installer-check.sh BUILD_DIR
# BUILD_DIR is the Windows build tree, with the programs, the recorder and the
# example restart_self built.
set -euo pipefail

build_dir="$(cd "$1" && pwd)"
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
source "$source_dir/scripts/lib.sh"
step_limit=60   # seconds any one step may take; Wine starts slowly

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
older_version=0.9.0
[ -n "$version" ] || { echo "no CPACK_PACKAGE_VERSION in $build_dir/CPackConfig.cmake" >&2; exit 1; }
[ "$(printf '%s\n' "$version" "$older_version" | sort -V | head -n 1)" = "$older_version" ] && [ "$version" != "$older_version" ] \
    || { echo "version $older_version, to install over, is not older than $version" >&2; exit 1; }

check="$build_dir/installer-check"
# A fresh prefix of our own. An earlier run's server is stopped before its
# prefix goes.
export WINEPREFIX="$check/wineprefix"
export WINEDEBUG=-all
# winemenubuilder would copy the Start menu entries into this machine's own
# desktop menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stop_wine() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}
[ ! -d "$WINEPREFIX" ] || stop_wine
rm -rf "$check"
mkdir -p "$check"
# The program Boomerun starts may be 78 bytes long at most: a short folder.
work="$(mktemp -d)"
private_xvfb_pid=""
cleanup() {
    local status=$?
    stop_wine
    stop_process "$private_xvfb_pid"
    rm -rf "$work"
    stop_marked_processes || status=1
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' TERM INT
mark_started_processes

started=$(date +%s%N)
say() { printf '%6d ms  %s\n' $(( ($(date +%s%N) - started) / 1000000 )) "$*"; }
fail() { say "FAILED: $*"; exit 1; }

# 1. Signing. The key and its password stay in a folder only we can read.
signing="$check/signing"
(umask 077 && mkdir "$signing")
cat >"$signing/certificate.cnf" <<'EOF'
[req]
distinguished_name = subject
x509_extensions = code_signing
prompt = no
[subject]
CN = Boomerun throwaway code-signing certificate
[code_signing]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, codeSigning
subjectKeyIdentifier = hash
EOF
BOOMERUN_SIGN_PASSWORD="$(openssl rand -hex 16)"
export BOOMERUN_SIGN_PASSWORD
(
    umask 077
    openssl req -x509 -newkey rsa:2048 -nodes -days 1 -config "$signing/certificate.cnf" \
        -keyout "$signing/key.pem" -out "$signing/certificate.pem" 2>/dev/null
    openssl pkcs12 -export -inkey "$signing/key.pem" -in "$signing/certificate.pem" \
        -out "$signing/certificate.p12" -passout env:BOOMERUN_SIGN_PASSWORD
)
say "made a throwaway code-signing certificate"

signed="$check/signed"
BOOMERUN_SIGN_CERT="$signing/certificate.p12" BOOMERUN_SIGN_TIMESTAMP_URL="" \
    cpack --config "$build_dir/CPackConfig.cmake" -C Release -G 'ZIP;NSIS' -B "$signed" >"$check/cpack-signed.log" 2>&1 \
    || fail "packing with the throwaway certificate failed (see $check/cpack-signed.log)"
grep -qF -e "$BOOMERUN_SIGN_PASSWORD" -e 'Not signed' "$check/cpack-signed.log" \
    && fail "the packing's log names the password or says \"Not signed\""
unset BOOMERUN_SIGN_PASSWORD
# Only the certificate is needed from here on, to verify.
rm "$signing/key.pem" "$signing/certificate.p12"
setup="$signed/Boomerun-$version-windows-x64-setup.exe"
zip="$signed/Boomerun-$version-windows-x64.zip"
[ -f "$setup" ] && [ -f "$zip" ] || fail "the signed packing made no $setup and $zip"
mkdir "$signed/unzipped"
(cd "$signed/unzipped" && cmake -E tar xf "$zip")

verify() {
    osslsigncode verify -CAfile "$signing/certificate.pem" -in "$1" >"$check/verify.log" 2>&1
}
# A copy with the byte in the middle of the file changed: in the programs'
# code, in the setup program's packed files; both are covered by the signature.
tampered_copy() {
    local size offset byte
    cp "$1" "$2"
    size=$(stat -c %s "$2")
    offset=$(( size / 2 ))
    byte=$(od -An -tu1 -j "$offset" -N 1 "$2" | tr -d ' ')
    printf '%b' "\\0$(printf '%03o' $(( byte ^ 0xff )))" | dd of="$2" bs=1 seek="$offset" conv=notrunc status=none
    ! cmp -s "$1" "$2" || fail "could not change a byte of $2"
}
for file in "$signed/unzipped/Boomerun-$version-windows-x64/Boomerun.exe" \
            "$signed/unzipped/Boomerun-$version-windows-x64/Boomprobe.exe" "$setup"; do
    name="$(basename "$file")"
    verify "$file" || { cat "$check/verify.log"; fail "the signature of $name does not verify"; }
    tampered_copy "$file" "$check/tampered-$name"
    ! verify "$check/tampered-$name" || fail "$name with a byte changed still verifies"
    say "$name: signed with the throwaway certificate; a copy with one byte changed fails verification"
done

# The older version, packed unsigned from the same build with a lower number;
# compressed faster, as it is only installed to be replaced.
env -u BOOMERUN_SIGN_CERT cpack --config "$build_dir/CPackConfig.cmake" -C Release -G NSIS -B "$check/older" \
    -D CPACK_PACKAGE_VERSION="$older_version" -D CPACK_NSIS_COMPRESSOR=zlib >"$check/cpack-older.log" 2>&1 \
    || fail "packing version $older_version failed (see $check/cpack-older.log)"
older_setup="$check/older/Boomerun-$older_version-windows-x64-setup.exe"
[ -f "$older_setup" ] || fail "the packing of version $older_version made no $older_setup"
say "packed version $older_version to install over"

mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
graphics_driver() {  # null (no display) or x11; for the programs Wine starts next
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$1" /f >/dev/null 2>&1
    stop_wine
    wineserver -p >/dev/null 2>&1
}
graphics_driver null
say "made the Wine prefix $WINEPREFIX"

drive_c="$WINEPREFIX/drive_c"
# A Windows path on drive C: as a path of this machine.
unix_path() {
    local path="${1#[Cc]:\\}"
    echo "$drive_c/${path//\\//}"
}

# Every file and folder of the prefix's drive C:, but the temporary folder:
# the uninstaller runs from a copy there that Windows deletes at the next
# restart.
files_of_prefix() {
    find "$drive_c" -path "$drive_c/users/*/Temp" -prune -o -print | sort
}
# Every line of the prefix's registry that names one of our programs, written
# out by the Wine server as it stops.
ours_in_registry() {
    stop_wine
    grep -i -h -e boomerun -e boomprobe "$WINEPREFIX"/*.reg | sed 's/\] [0-9]*$/]/' | sort || true
    wineserver -p >/dev/null 2>&1
}
files_of_prefix >"$check/files-before"
ours_in_registry >"$check/registry-before"

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
app_paths_key='Software\Microsoft\Windows\CurrentVersion\App Paths\Boomerun.exe'

# The values of a registry key, one "NAME<tab>DATA" a line; nothing when the
# key is missing.
key_values() {
    wine reg query "$1" 2>/dev/null | tr -d '\r' \
        | sed -n 's/^    \(.*[^ ]\)    REG_[A-Z_]*    \(.*\)$/\1\t\2/p' || true
}
value_of() {  # KEY_VALUES_FILE NAME
    sed -n "s/^$2\t//p" "$1"
}
expect_value() {  # KEY_VALUES_FILE NAME EXPECTED
    local actual
    actual="$(value_of "$1" "$2")"
    [ "$actual" = "$3" ] || fail "$2 is \"$actual\", not \"$3\""
}
# The uninstall entries named Boomerun, in both registry views and hives.
uninstall_entries() {
    local key
    for key in "HKLM\\$uninstall_key" 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall' \
               "HKCU\\$uninstall_key"; do
        wine reg query "$key" /s 2>/dev/null | tr -d '\r' | grep -c '^    DisplayName    REG_SZ    Boomerun$' || true
    done | paste -sd+
}

escaped_for_grep() { sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$1"; }

# Checks an installation: HIVE is HKLM or HKCU, FOLDER its Windows path, MODE
# the uninstaller's switch, START_MENU the Windows path of the Start menu's
# Programs folder of the mode.
check_installation() {
    local hive="$1" folder="$2" mode="$3" start_menu="$4" unix_folder values size_bytes size_kib estimated entries name other_hive=HKCU
    [ "$hive" = HKLM ] || other_hive=HKLM
    unix_folder="$(unix_path "$folder")"

    [ "$(ls -A "$unix_folder" | sort | tr '\n' ' ')" = "Boomerun.exe Boomprobe.exe LICENSE README.md Uninstall.exe " ] \
        || fail "$folder holds $(ls -A "$unix_folder" | tr '\n' ' ')"
    cmp -s "$unix_folder/README.md" "$source_dir/README.md" || fail "the installed README.md differs"
    cmp -s "$unix_folder/LICENSE" "$source_dir/LICENSE" || fail "the installed LICENSE differs"
    for name in Boomerun.exe Boomprobe.exe; do
        cmp -s "$unix_folder/$name" "$signed/_CPack_Packages/win64/NSIS/Boomerun-$version-windows-x64-setup/$name" \
            || fail "the installed $name is not the program packed"
        verify "$unix_folder/$name" || fail "the installed $name's signature does not verify"
    done
    verify "$unix_folder/Uninstall.exe" || fail "the uninstaller's signature does not verify"
    say "$folder holds the programs, the README, the licence and the uninstaller; the programs and the uninstaller signed"

    local shortcut
    shortcut="$(unix_path "$start_menu")/Boomprobe.lnk"
    [ -f "$shortcut" ] || fail "no Start menu entry $start_menu\\Boomprobe.lnk"
    # The target is in the shortcut's link information, in 8-bit letters; the
    # icon's file is the only full path in UTF-16 letters (each of those
    # strings follows its length, which may read as a letter).
    strings -a "$shortcut" | grep -qxF "$folder\\Boomprobe.exe" || fail "the Start menu entry does not start $folder\\Boomprobe.exe"
    strings -el "$shortcut" | grep -qE "^.?$(escaped_for_grep "$folder\\Boomprobe.exe")\$" \
        || fail "the Start menu entry does not show Boomprobe.exe's icon"
    [ "$(find "$(unix_path "$start_menu")" -iname '*boom*' | wc -l)" -eq 1 ] \
        || fail "the Start menu holds more of ours than Boomprobe.lnk: $(find "$(unix_path "$start_menu")" -iname '*boom*')"
    say "the Start menu holds Boomprobe.lnk only, to $folder\\Boomprobe.exe with its icon"

    values="$check/uninstall-values"
    key_values "$hive\\$uninstall_key\\Boomerun" >"$values"
    [ -s "$values" ] || fail "no uninstall entry under $hive"
    [ -z "$(key_values "$other_hive\\$uninstall_key\\Boomerun")" ] || fail "an uninstall entry under $other_hive too"
    expect_value "$values" DisplayName Boomerun
    expect_value "$values" DisplayVersion "$version"
    expect_value "$values" Publisher "The Boomerun developers"
    expect_value "$values" DisplayIcon "$folder\\Boomerun.exe"
    expect_value "$values" InstallLocation "$folder"
    expect_value "$values" UninstallString "\"$folder\\Uninstall.exe\" /$mode"
    expect_value "$values" QuietUninstallString "\"$folder\\Uninstall.exe\" /$mode /S"
    expect_value "$values" NoModify 0x1
    expect_value "$values" NoRepair 0x1
    # The size, in KiB, of what was installed; rounded for each file.
    size_bytes=$(( $(stat -c %s "$unix_folder"/* | paste -sd+) ))
    size_kib=$(( size_bytes / 1024 ))
    estimated=$(( $(value_of "$values" EstimatedSize) ))
    [ "$estimated" -ge $(( size_kib - 5 )) ] && [ "$estimated" -le $(( size_kib + 5 )) ] \
        || fail "EstimatedSize is $estimated KiB; the files take $size_kib KiB"
    entries=$(( $(uninstall_entries) ))
    [ "$entries" -eq 1 ] || fail "Apps & features lists $entries entries named Boomerun"
    say "one uninstall entry, under $hive: $(cut -f1 "$values" | tr '\n' ' ')"

    key_values "$hive\\$app_paths_key" >"$values"
    expect_value "$values" '(Default)' "$folder\\Boomerun.exe"
    say "App Paths records Boomerun.exe under $hive as $folder\\Boomerun.exe"
}

# Uninstalls silently as Apps & features would, with the entry's
# QuietUninstallString, and checks that nothing of ours is left.
uninstall() {
    local hive="$1" folder="$2" quiet program arguments deadline new
    quiet="$(value_of <(key_values "$hive\\$uninstall_key\\Boomerun") QuietUninstallString)"
    [[ "$quiet" =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "cannot read the QuietUninstallString \"$quiet\""
    program="${BASH_REMATCH[1]}"
    read -r -a arguments <<<"${BASH_REMATCH[2]}"
    timeout "$step_limit" wine "$program" "${arguments[@]}" >/dev/null 2>&1 || fail "$quiet failed"
    # The uninstaller hands over to a copy of itself and ends; the copy
    # removes the folder last.
    deadline=$(( $(date +%s) + step_limit ))
    while [ -e "$(unix_path "$folder")" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "$folder is still there $step_limit s after $quiet"
        sleep 0.2
    done
    # The known folder for per-user programs stays: Windows makes it, for
    # every program installed per user. So does what the programs wrote as
    # they ran, which is the user's and not the setup program's: the run
    # record, and the folder hand-overs pass through, which must be empty.
    new="$(files_of_prefix | comm -13 "$check/files-before" - \
        | grep -vx "$drive_c/users/[^/]*/AppData/Local/Programs" \
        | grep -vxE "$drive_c/users/[^/]*/AppData/Local/Boomerun(/handover|/runs\.jsonl(\.1)?)?" || true)"
    [ -z "$new" ] || fail "the uninstall left: $new"
    new="$(ours_in_registry | comm -13 "$check/registry-before" -)"
    [ -z "$new" ] || fail "the uninstall left in the registry: $new"
    say "$quiet removed every file, shortcut and registry value of ours"
}

# 2. For all users, over the older version.
timeout "$step_limit" wine "$older_setup" /S >/dev/null 2>&1 || fail "the setup program of version $older_version failed"
[ "$(value_of <(key_values "HKLM\\$uninstall_key\\Boomerun") DisplayVersion)" = "$older_version" ] \
    || fail "version $older_version was not installed"
say "installed version $older_version silently"
timeout "$step_limit" wine "$setup" /S >/dev/null 2>&1 || fail "the setup program failed"
say "installed version $version over it silently"
folder='C:\Program Files\Boomerun'
check_installation HKLM "$folder" AllUsers 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
# The registry as the Wine server keeps it on disk holds what reg shows.
ours_in_registry | comm -13 "$check/registry-before" - | grep -q 'Uninstall\\\\Boomerun\]' \
    || fail "the registry files do not show the uninstall entry"

# The installed Boomerun starts a program after its pause of 5 ticks (2 s),
# with its window on the virtual display.
start_private_xvfb "$work" 1024x768x24
# No window manager runs here: Wine draws the windows' frames itself, so that
# a click lands where scripts/windows-end-to-end.sh aims it.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
graphics_driver x11
cp "$build_dir/bin/recorder.exe" "$work/recorder.exe"
record="$work/recorder.exe.record"
launched=$(date +%s%N)
status=0
timeout "$step_limit" wine "$folder\\Boomerun.exe" "Z:${work//\//\\}\\recorder.exe" "Installed" 1 5 \
    >"$check/boomerun.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the installed Boomerun.exe ended with status $status (see $check/boomerun.log)"
# Boomerun ends once it has started the recorder, which writes its record as
# it runs.
deadline=$(( $(date +%s) + step_limit ))
until grep -q '^end' "$record" 2>/dev/null; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the installed Boomerun.exe started nothing"
    sleep 0.2
done
# The recorder notes the time it started at, on the same clock.
elapsed_ms=$(( ($(sed -n 's/^realtime_ns //p' "$record" | head -n 1) - launched) / 1000000 ))
[ "$elapsed_ms" -ge 2000 ] || fail "the recorder started after $elapsed_ms ms, before the pause of 2000 ms"
say "$folder\\Boomerun.exe started the recorder $elapsed_ms ms after it was started"

# The example restarts itself with nothing beside it and BOOMERUN_RELAUNCHER
# unset: the library finds the installed Boomerun.exe by "App Paths" alone,
# and the path it hands over holds Japanese letters. The instance started
# again runs without arguments and says so; Wine hands every program it
# starts the output it was started with, here the log.
example_dir="$work/日本語"
mkdir "$example_dir"
cp "$build_dir/bin/restart_self.exe" "$example_dir/restart_self.exe"
example="Z:${example_dir//\//\\}\\restart_self.exe"
status=0
env -u BOOMERUN_RELAUNCHER timeout "$step_limit" wine "$example" --restart >"$check/restart-self.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the example ended with status $status (see $check/restart-self.log)"
grep -q 'this instance closes' "$check/restart-self.log" || fail "the example did not restart: $(cat "$check/restart-self.log")"
deadline=$(( $(date +%s) + step_limit ))
until grep -q '^restart_self is running' "$check/restart-self.log"; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the example was not started again (see $check/restart-self.log)"
    sleep 0.2
done
say "the example in $example_dir restarted itself through $folder\\Boomerun.exe, found by App Paths"

# The installed Boomprobe makes the call by clicks, as in
# scripts/windows-end-to-end.sh: a click on its own path after "This program :"
# makes it the program to call back, "Make the Call" starts the installed
# Boomerun.exe (a path with a space), which starts a new Boomprobe.
boomprobe_title='Boomprobe   ::'
framed() { echo $(( $1 + 3 )) $(( $2 + 22 )); }
click() {
    x_retry "$1" "$2" xdotool mousemove --window {} "$3" "$4" click 1 || fail "could not click at $3,$4 of \"$1\""
}
wine "$folder\\Boomprobe.exe" >"$check/boomprobe.log" 2>&1 &
first_pid=$!
probe=$(x_await_process "$boomprobe_title") || fail "the installed Boomprobe.exe showed no window"
x_await_settled "$boomprobe_title" "$probe" || fail "the installed Boomprobe.exe was never painted"
call_string=($(framed 20 315) 577 42)
before=$(x_look "$boomprobe_title" "$probe" "${call_string[@]}")
click "$boomprobe_title" "$probe" $(framed 126 144)
x_await_change "$boomprobe_title" "$probe" "${call_string[@]}" "$before" \
    || fail "a click on the installed Boomprobe's own path did not change the call string"
click "$boomprobe_title" "$probe" $(framed 530 388)
timeout "$step_limit" tail --pid="$first_pid" -f /dev/null || fail "the installed Boomprobe did not end on \"Make the Call\""
second=$(x_await_process "$boomprobe_title" "$probe") || fail "no new Boomprobe came up after \"Make the Call\""
x_await_settled "$boomprobe_title" "$second" || fail "the new Boomprobe was never painted"
say "the installed Boomprobe.exe called $folder\\Boomerun.exe by clicks, and a new Boomprobe.exe came up"
graphics_driver null

uninstall HKLM "$folder"

# 4. For the current user only.
timeout "$step_limit" wine "$setup" /S /CurrentUser >/dev/null 2>&1 || fail "the setup program failed for the current user"
folder="$(value_of <(key_values "HKCU\\$uninstall_key\\Boomerun") InstallLocation)"
[[ "$folder" == 'C:\users\'*'\AppData\Local\Programs\Boomerun' ]] || fail "installed for the current user into \"$folder\""
say "installed for the current user only, into $folder"
check_installation HKCU "$folder" CurrentUser "${folder%\\AppData\\Local\\Programs\\Boomerun}\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"
uninstall HKCU "$folder"

echo "The setup program and the signatures hold under Wine; the check's files are in $check"

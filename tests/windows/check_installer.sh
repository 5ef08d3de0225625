#!/usr/bin/env bash
# The installer under Wine, as a user would run it silently: into a fresh prefix of its own,
# install (/S /AUTOSTART), check the files, the Start-menu shortcut and the registry entries, run
# the installed program's batch on the sample pages, uninstall (/S) and check what is gone and
# that the pages and settings are kept; then install and uninstall with /PURGE, which removes them.
#
#   check_installer.sh SETUP_EXE SAMPLES_DIR WORK_DIR VERSION
# Exit status 1 when Wine is missing (scripts/install-deps.sh installs it), so the test never passes
# unseen.
set -euo pipefail

setup=$1
samples=$2
work=$3
version=$4

if ! command -v wine >/dev/null 2>&1; then
  echo "check_installer: wine is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
# No display: the silent installer opens no window.
unset DISPLAY WAYLAND_DISPLAY
cleanup() { wineserver -k </dev/null >/dev/null 2>&1 || true; }
trap cleanup EXIT
# The server with its output on /dev/null (see cmake/wine-run.sh) and a short persistence, so that
# `wineserver -w` returns soon after the last program (an uninstaller runs on as a copy of itself).
mkdir -p "$WINEPREFIX"
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
wineserver -p2 </dev/null >/dev/null 2>&1 || true

failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok      $what"
  else
    echo "FAILED  $what"
    failures=$((failures + 1))
  fi
}

# A Windows path of the prefix as a Linux one.
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
windows_env() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
run_and_wait() {
  wine "$@" </dev/null >/dev/null 2>&1
  # Until every program of the prefix has ended (the uninstaller's copy in %TEMP% among them).
  wineserver -w
  wineserver -p2 </dev/null >/dev/null 2>&1 || true
}
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v name="$2" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}

local_app_data=$(windows_env LOCALAPPDATA)
programs=$(windows_env APPDATA)'\Microsoft\Windows\Start Menu\Programs'
install_dir=$(unix_path "$local_app_data\\Programs\\Orvanti")
data_dir=$(unix_path "$local_app_data\\Orvanti")
shortcut=$(unix_path "$programs\\Orvanti.lnk")
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvanti'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

cp "$setup" "$work/setup.exe"
run_and_wait "$work/setup.exe" /S /AUTOSTART

for f in Orvanti.exe LICENSE.txt LUEMINUT.txt Uninstall.exe; do
  check "installed $f" test -f "$install_dir/$f"
done
check "the installed program is the built one" cmp -s "$install_dir/Orvanti.exe" "$(dirname "$setup")/Orvanti.exe"
check "data folder made" test -d "$data_dir"
check "Start-menu shortcut" test -f "$shortcut"
# The shortcut's working folder and icon, read from the link file's string data (MS-SHLLINK).
lnk_string() {
  python3 - "$shortcut" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 0x14)[0]
at = 0x4C
if flags & 0x1:  # the target's ID list
    at += 2 + struct.unpack_from("<H", data, at)[0]
if flags & 0x2:  # the link info
    at += struct.unpack_from("<I", data, at)[0]
width = 2 if flags & 0x80 else 1
for name, bit in (("name", 0x4), ("relative", 0x8), ("workdir", 0x10), ("arguments", 0x20), ("icon", 0x40)):
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        text = data[at + 2:at + 2 + count * width].decode("utf-16-le" if width == 2 else "mbcs")
        at += 2 + count * width
        if name == sys.argv[2]:
            print(text.rstrip("\0"))
PY
}
check "shortcut works in the data folder" test "$(lnk_string workdir)" = "$local_app_data\\Orvanti"
check "shortcut shows the program's icon" test "$(lnk_string icon)" = "$local_app_data\\Programs\\Orvanti\\Orvanti.exe"
# The target, as the link info keeps it (in the ANSI code page, here plain ASCII).
lnk_target_is() { python3 -c 'import sys; sys.exit(0 if sys.argv[2].encode() + b"\0" in open(sys.argv[1], "rb").read() else 1)' "$shortcut" "$1"; }
check "shortcut starts Orvanti.exe" lnk_target_is "$local_app_data\\Programs\\Orvanti\\Orvanti.exe"

check "uninstall entry: name" test "$(reg_value "$uninstall_key" DisplayName)" = "Orvanti"
check "uninstall entry: version" test "$(reg_value "$uninstall_key" DisplayVersion)" = "$version"
check "uninstall entry: publisher" test "$(reg_value "$uninstall_key" Publisher)" = "The Orvanti developers"
check "uninstall entry: icon" test "$(reg_value "$uninstall_key" DisplayIcon)" = "$local_app_data\\Programs\\Orvanti\\Orvanti.exe,0"
check "uninstall entry: uninstaller" test "$(reg_value "$uninstall_key" UninstallString)" = "\"$local_app_data\\Programs\\Orvanti\\Uninstall.exe\""
size=$(reg_value "$uninstall_key" EstimatedSize)
check "uninstall entry: size in KiB ($size)" test "$((size))" -gt 100
check "start with Windows in the Run key" test "$(reg_value "$run_key" Orvanti)" = "\"$local_app_data\\Programs\\Orvanti\\Orvanti.exe\" --data-dir"

# The installed program's batch on the sample pages, in the data folder as the shortcut starts it.
cp "$samples"/Orvanti[1-4].html "$data_dir/"
# With a file named like the base name the batch reads the pages on disk and fetches nothing.
: >"$data_dir/Orvanti"
batch_status=0
(cd "$data_dir" && wine "$install_dir/Orvanti.exe" Orvanti - </dev/null >"$work/batch.out" 2>&1) || batch_status=$?
check "batch run ends with 0 ($batch_status)" test "$batch_status" -eq 0
check "batch run wrote Orvanti4.tsv" test -s "$data_dir/Orvanti4.tsv"
# The user's settings, as the window would keep them beside the program.
printf '[Orvanti]\r\nPaikka=10,10,386,256\r\n' >"$install_dir/Orvanti.ini"

run_and_wait "$install_dir/Uninstall.exe" /S
for f in Orvanti.exe LICENSE.txt LUEMINUT.txt Uninstall.exe; do
  check "uninstalled $f" test ! -e "$install_dir/$f"
done
check "shortcut removed" test ! -e "$shortcut"
check "uninstall entry removed" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
check "Run entry removed" test -z "$(reg_value "$run_key" Orvanti)"
check "settings kept" test -f "$install_dir/Orvanti.ini"
check "pages and export kept" test -f "$data_dir/Orvanti1.html" -a -f "$data_dir/Orvanti4.tsv"

# Asked to, the uninstaller takes the pages and the settings as well.
run_and_wait "$work/setup.exe" /S
check "installed again" test -f "$install_dir/Orvanti.exe"
check "no Run entry without /AUTOSTART" test -z "$(reg_value "$run_key" Orvanti)"
run_and_wait "$install_dir/Uninstall.exe" /S /PURGE
check "purged: program folder gone" test ! -e "$install_dir"
check "purged: data folder gone" test ! -e "$data_dir"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi

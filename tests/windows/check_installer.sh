#!/usr/bin/env bash
# The installer under Wine, as a user would run it silently: into a fresh prefix of its own,
# install (/S /AUTOSTART), check the files, the Start-menu shortcut and the registry entries, run
# the installed program's batch on the sample pages; start the installed program and install again
# over it (it is closed as its menu's "Sulje" closes it, its place saved, the program written anew
# and started again); uninstall (/S) while that one runs and check what is gone and that the pages
# and settings are kept; then install again, stop the program (it cannot answer) and install over
# it, which must fail and leave the old program in place; and uninstall with /PURGE, which removes
# the pages and settings as well.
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
# A display of its own for the installed program's window, from the prefix's first program on
# (the prefix's desktop binds to the display it was started on).
# shellcheck source=../../scripts/virtual-display.sh
. "$(dirname "$0")/../../scripts/virtual-display.sh"
cleanup() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  stop_virtual_display
}
trap cleanup EXIT
start_virtual_display "$work" 1024x768x24 check_installer
export DISPLAY=$display
unset WAYLAND_DISPLAY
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
  # Until every program of the prefix has ended (the uninstaller's copy in %TEMP% among them), at
  # most a minute: an Orvanti left running is the checks' to find, not a hang.
  timeout 60 wineserver -w || true
  wineserver -p2 </dev/null >/dev/null 2>&1 || true
}
# The installer, waited for by itself (an Orvanti it starts again runs on); its exit status.
run_setup() {
  local status=0
  timeout -k 5 180 wine "$work/setup.exe" "$@" </dev/null >>"$work/setup.log" 2>&1 || status=$?
  echo "$status"
}
# The uninstaller: it ends at once with the status of starting its copy in %TEMP%, which is waited
# for as every program of the prefix (nothing else may run then), at most a minute.
run_uninstall() {
  local status=0
  wine "$install_dir/Uninstall.exe" "$@" </dev/null >/dev/null 2>&1 || status=$?
  timeout 60 wineserver -w || true
  wineserver -p2 </dev/null >/dev/null 2>&1 || true
  echo "$status"
}
# A process that runs (a zombie has ended).
alive() { [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
ended() { ! alive "$1"; }
# The processes of the Orvanti windows on the display, one a line.
window_pids() {
  xwininfo -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ "Orvanti/ { print $1 }' | while read -r id; do
    xprop -id "$id" _NET_WM_PID 2>/dev/null | awk '{ print $3 }'
  done | sort -u
}
# The installed program as the Start-menu shortcut starts it, on the sample pages with their date
# frozen (no fetch); sets $program_pid once its window is up.
start_installed() {
  (cd "$data_dir" && exec wine "$install_dir/Orvanti.exe" Orvanti </dev/null >>"$work/program.log" 2>&1) &
  program_pid=$!
  wait_for_window_of "$program_pid"
}
# Waits up to 30 s for a window of a running process other than $2 (or of process $1 when given);
# sets $window_pid.
wait_for_window_of() {
  local wanted=$1 not=${2:-}
  window_pid=""
  for _ in $(seq 300); do
    for pid in $(window_pids); do
      if { [ -z "$wanted" ] || [ "$pid" = "$wanted" ]; } && [ "$pid" != "$not" ] && alive "$pid"; then
        window_pid=$pid
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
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

# The close for scripts, with no Orvanti running: nothing to do, status 0.
status=0
wine "$install_dir/Orvanti.exe" --close </dev/null >/dev/null 2>"$work/close.err" || status=$?
check "Orvanti.exe --close with none running ends with 0 ($status)" test "$status" -eq 0 -a ! -s "$work/close.err"

# Installed again over the running program (it hides in the tray as easily): it is closed as the
# menu's "Sulje" closes it, saving its place, the new program is written and started again.
start_installed || true
check "the installed program runs" test -n "$window_pid"
old_pid=$program_pid
old_inode=$(stat -c %i "$install_dir/Orvanti.exe")
printf '[Orvanti]\r\nVaakapalkkeja=4\r\n' >"$install_dir/Orvanti.ini"
status=$(run_setup /S)
check "silent install over the running program ends with 0 ($status)" test "$status" -eq 0
check "the running program was closed" ended "$old_pid"
check "it saved its place as at its close" grep -q '^Paikka=' "$install_dir/Orvanti.ini"
check "the program was written anew" test "$(stat -c %i "$install_dir/Orvanti.exe")" != "$old_inode"
check "the written program is the built one" cmp -s "$install_dir/Orvanti.exe" "$(dirname "$setup")/Orvanti.exe"
check "nothing of the old program left" test ! -e "$install_dir/Orvanti.old"
wait_for_window_of "" "$old_pid" || true
check "the program closed was started again" test -n "$window_pid"
restarted_pid=$window_pid

# Uninstalled while the program runs: it is closed, and nothing of the program is left.
status=$(run_uninstall /S)
check "silent uninstall beside the running program ends with 0 ($status)" test "$status" -eq 0
check "the running program was closed by the uninstaller" ended "${restarted_pid:-0}"
check "no Orvanti window is left" test -z "$(window_pids)"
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

# A program that does not answer (its process stopped): the silent install fails, never with 0,
# and leaves the old program as it was.
start_installed || true
stopped_pid=$program_pid
stopped_inode=$(stat -c %i "$install_dir/Orvanti.exe")
kill -STOP "$stopped_pid"
status=$(run_setup /S)
close_status=0
wine "$install_dir/Orvanti.exe" --close </dev/null >/dev/null 2>"$work/close.err" || close_status=$?
kill -CONT "$stopped_pid"
check "silent install over a program that does not answer fails ($status)" test "$status" -ne 0
check "Orvanti.exe --close of a program that does not answer fails ($close_status)" test "$close_status" -ne 0
tr -d '\r' <"$work/close.err" >"$work/close.txt"
check "... saying so in one line" grep -qx "orvanti: the Orvanti window of the settings file .* did not close within 10 seconds (it may be stopped or hung)" "$work/close.txt"
check "... and no other" test "$(grep -c . "$work/close.txt")" -eq 1
check "the old program is left in place" test "$(stat -c %i "$install_dir/Orvanti.exe")" = "$stopped_inode"
check "nothing moved aside is left" test ! -e "$install_dir/Orvanti.old"

status=$(run_uninstall /S /PURGE)
check "silent uninstall with /PURGE ends with 0 ($status)" test "$status" -eq 0
check "purged: program folder gone" test ! -e "$install_dir"
check "purged: data folder gone" test ! -e "$data_dir"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi

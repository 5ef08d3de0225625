#!/usr/bin/env bash
# Measures the Windows program's start under Wine against a plain Win32 window, as whole processes,
# and prints the medians and their ratio:
#   start     CPU time of the program's process from its start until its first picture is up and it
#             has gone idle (no CPU time for 300 ms): Orvanti.exe on the sample pages (their marker
#             file "Orvanti" freezes their date, so it never fetches; no settings file, so it opens
#             at its design size) against bench/plain_gdi_window.cpp, compiled here with mingw-w64,
#             which paints a first picture of the same kind with GDI at the same size
# Both run on one virtual X server (Xvfb, no window manager) in one Wine prefix of the run's own,
# whose server runs the whole time; each round starts one program and then the other (the first taking turns), so
# that a machine busy with other work slows both alike. The X window of a Wine program is found
# with xwininfo, and its process (_NET_WM_PID) is the one whose CPU time counts (every thread,
# /proc/PID/task/*/schedstat). Build first with `make windows` (build/windows/Orvanti.exe).
#
#   scripts/measure-windows-start.sh [rounds]        (default 9 rounds)
#   ORVANTI_EXE=path/to/Orvanti.exe scripts/measure-windows-start.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/virtual-display.sh"
# shellcheck source=scripts/process-figures.sh
. "$root/scripts/process-figures.sh"
exe=${ORVANTI_EXE:-$root/build/windows/Orvanti.exe}
rounds=${1:-9}

if [ ! -f "$exe" ]; then
  echo "measure-windows-start: $exe is missing; run 'make windows' first" >&2
  exit 1
fi
for tool in Xvfb wine wineserver xwininfo xprop awk x86_64-w64-mingw32-g++-posix; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "measure-windows-start: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done
case "$exe" in /*) ;; *) exe=$PWD/$exe ;; esac

work=$(mktemp -d)
# A prefix of its own, made anew (and gone) with the work folder.
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
app_pid=""
cpu_pid=""
server_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  wineserver -k </dev/null >/dev/null 2>&1 || true
  [ -z "$server_pid" ] || wait "$server_pid" 2>/dev/null || true
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

x86_64-w64-mingw32-g++-posix -O2 -static -mwindows -o "$work/plain_gdi_window.exe" "$root/bench/plain_gdi_window.cpp"
start_virtual_display "$work" 1920x1080x24 measure-windows-start
export DISPLAY=$display
unset WAYLAND_DISPLAY
mkdir -p "$WINEPREFIX"
wineserver -k </dev/null >/dev/null 2>&1 || true
(exec wineserver -f -p </dev/null >/dev/null 2>&1) &
server_pid=$!
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f </dev/null >/dev/null 2>&1

# Starts a program in folder $1 ($2 the start of its X window's caption, the rest its command line)
# and prints the CPU time of its process once its window is up and it has gone idle; leaves the
# program running (app_pid as started, cpu_pid the process whose CPU time counts).
start_cpu() {
  local folder=$1 caption=$2
  shift 2
  (cd "$folder" && exec wine "$@" </dev/null >"$work/app.log" 2>&1) &
  app_pid=$!
  local window=""
  for _ in $(seq 600); do
    kill -0 "$app_pid" 2>/dev/null || break
    window=$(xwininfo -root -children 2>/dev/null | awk -v c="\"$caption" 'index($0, c) {print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.01
  done
  if [ -z "$window" ]; then
    echo "measure-windows-start: no window from $*" >&2
    cat "$work/app.log" >&2
    exit 1
  fi
  cpu_pid=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | awk '{print $NF}')
  if [ -z "$cpu_pid" ] || [ ! -d "/proc/$cpu_pid" ]; then cpu_pid=$app_pid; fi
  wait_cpu_idle "$cpu_pid" 0.3
}

# Ends the program (Wine may run it in a process of its own beside the one started) and waits until
# its process is gone.
stop_app() {
  kill "$cpu_pid" "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  for _ in $(seq 100); do
    [ -d "/proc/$cpu_pid" ] || break
    sleep 0.05
  done
  app_pid=""
}

mkdir -p "$work/run"
cp "$exe" "$work/run/Orvanti.exe"
cp "$root"/samples/Orvanti "$root"/samples/Orvanti*.html "$work/run/"
# One start of each that counts for nothing: Wine's prefix and caches are made at the first.
start_cpu "$work/run" Orvanti Orvanti.exe Orvanti >/dev/null
stop_app
: >"$work/start.orvanti"
: >"$work/start.plain"
for round in $(seq "$rounds"); do
  for which in $(if [ $((round % 2)) -eq 1 ]; then echo orvanti plain; else echo plain orvanti; fi); do
    if [ "$which" = orvanti ]; then
      rm -f "$work/run/Orvanti.ini"
      start_cpu "$work/run" Orvanti Orvanti.exe Orvanti >>"$work/start.orvanti"
    else
      start_cpu "$work" "Plain GDI window" plain_gdi_window.exe >>"$work/start.plain"
    fi
    stop_app
  done
  echo "measure-windows-start: round $round of $rounds done" >&2
done

read -r load1 load5 load15 _ </proc/loadavg
echo "medians of $rounds rounds, $(nproc) CPUs, load $load1 $load5 $load15"
printf '%-40s %12s %12s %7s\n' figure Orvanti.exe floor ratio
o=$(median <"$work/start.orvanti")
p=$(median <"$work/start.plain")
printf '%-40s %12s %12s %7s\n' "start to first picture, CPU us" "$o" "$p" "$(ratio "$o" "$p")"

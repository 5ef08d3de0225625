#!/usr/bin/env bash
# Saves a picture of the Windows program's window to docs/screenshot-windows.png (or the path
# given): Orvanti.exe under Wine on a virtual X server, on the sample pages, at 13:20 on 16 December
# 2025 (the date of the samples), as scripts/screenshot.sh does for the Linux build. Build it first
# with `make windows`. Nothing in the repository changes except the picture: the program and the
# pages are copied to a temporary folder, which also gets its settings file. Wine runs in a prefix
# beside the program (build/windows/wineprefix), never in ~/.wine; its server is ended afterwards,
# with whatever else runs in that prefix.
#
#   scripts/screenshot-windows.sh [output.png]
#   ORVANTI_EXE=path/to/Orvanti.exe scripts/screenshot-windows.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/virtual-display.sh"
exe=${ORVANTI_EXE:-$root/build/windows/Orvanti.exe}
out=${1:-$root/docs/screenshot-windows.png}
fake_time='2025-12-16 13:20:00 +0200'

if [ ! -f "$exe" ]; then
  echo "screenshot-windows: $exe is missing; run 'make windows' first" >&2
  exit 1
fi
for tool in Xvfb wine wineserver faketime import xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "screenshot-windows: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done
case "$exe" in /*) ;; *) exe=$PWD/$exe ;; esac
case "$out" in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$(dirname "$out")"

export WINEPREFIX=${WINEPREFIX:-$(dirname "$exe")/wineprefix}
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d

work=$(mktemp -d)
app_pid=""
cleanup() {
  # faketime runs Wine as its child: the child goes first, so that faketime reaps it and ends.
  if [ -n "$app_pid" ]; then
    pkill -TERM -P "$app_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  # Wine's desktop process stays bound to the display it started on; it goes with the server.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

cp "$exe" "$work/Orvanti.exe"
cp "$root"/samples/Orvanti "$root"/samples/Orvanti*.html "$work"/

start_virtual_display "$work" 800x600x24 screenshot-windows
export DISPLAY=$display

# Wine's server next, its input and output on /dev/null: started by a program whose output is a
# pipe it would hold the pipe open. A server left running may have a desktop bound to an ended
# display: it goes first; the new one's desktop is bound to this display. The first start of a new
# prefix takes several seconds.
mkdir -p "$WINEPREFIX"
wineserver -k </dev/null >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

# The marker file names the page files' base and freezes the date, so the window never fetches.
# The program runs on a Wine desktop of its own, where Wine draws the window's frame: its title bar
# with the program's icon and caption (a plain X server has no window manager to draw one). The
# window opens at its design place and size, 94, 112, 386 x 256, since the folder has no placement.
(
  cd "$work"
  exec faketime "$fake_time" wine explorer /desktop=Orvanti,640x420 Orvanti.exe Orvanti \
    </dev/null >"$work/orvanti.log" 2>&1
) &
app_pid=$!

desktop=""
for _ in $(seq 300); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "screenshot-windows: Orvanti.exe ended before its window appeared:" >&2
    cat "$work/orvanti.log" >&2
    exit 1
  fi
  desktop=$(xwininfo -display "$display" -root -children 2>/dev/null |
    awk '/"Orvanti - Wine desktop"/ { print $1; exit }' || true)
  [ -n "$desktop" ] && break
  sleep 0.1
done
if [ -z "$desktop" ]; then
  echo "screenshot-windows: no Wine desktop appeared" >&2
  cat "$work/orvanti.log" >&2
  exit 1
fi

# The first clock tick (a second after the start) finds the pages' date to be today's and draws
# everything; a few seconds more let the paints reach the screen.
sleep 4
import -display "$display" -window "$desktop" -crop 386x256+94+112 +repage "$out"
echo "screenshot-windows: $out"

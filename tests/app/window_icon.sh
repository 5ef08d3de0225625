#!/usr/bin/env bash
# The window carries the program's icon itself: on a virtual X server with no icon theme to look
# in, the window's _NET_WM_ICON holds the icon at 16, 32, 48 and 64 pixels, and the pictures are
# not empty.
#
#   window_icon.sh ORVANTI SAMPLES_DIR
set -euo pipefail

exe=$(realpath "$1")
samples=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../../scripts/virtual-display.sh
. "$root/scripts/virtual-display.sh"

test_name=window_icon
# shellcheck source=../window_test_support.sh
. "$root/tests/window_test_support.sh"
require_tools Xvfb xdotool xprop

work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/pages" "$work/config" "$work/data"
cp "$samples"/Orvanti "$samples"/Orvanti*.html "$work/pages/"
start_virtual_display "$work" 640x480x24 window_icon

(
  cd "$work/pages"
  # No data folder with icons: whatever icon the window has, it brought along.
  export DISPLAY=$display XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/data
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  exec "$exe" Orvanti >"$work/orvanti.log" 2>&1
) &
app_pid=$!

window=""
for _ in $(seq 200); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "window_icon: orvanti ended before its window appeared:" >&2
    cat "$work/orvanti.log" >&2
    exit 1
  fi
  window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "window_icon: no window within 10 s" >&2; exit 1; }

DISPLAY=$display xprop -id "$window" _NET_WM_ICON >"$work/icon.txt"
for size in 16 32 48 64; do
  if ! grep -q "Icon ($size x $size):" "$work/icon.txt"; then
    echo "window_icon: no $size x $size picture in the window's icon:" >&2
    head -n 3 "$work/icon.txt" >&2
    exit 1
  fi
done
# xprop draws each picture with block characters for its opaque pixels.
if ! grep -q '[█▓▒░]' "$work/icon.txt"; then
  echo "window_icon: the icon's pictures are empty" >&2
  exit 1
fi
echo "window_icon: the window carries its icon at 16, 32, 48 and 64 px"

#!/usr/bin/env bash
# The window carries the program's icon itself: on a virtual X server with no icon theme to look
# in, the window's _NET_WM_ICON holds the icon at 16, 32, 48 and 64 pixels, and the pictures are
# not empty.
#
#   window_icon.sh ORVANTI SAMPLES_DIR
set -euo pipefail

exe=$(realpath "$1")
samples=$(realpath "$2")
test_name=window_icon
# shellcheck source=../window_test_support.sh
. "$(dirname "$0")/../window_test_support.sh"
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
start_display "$work" 640x480x24

(
  cd "$work/pages"
  # No data folder with icons: whatever icon the window has, it brought along.
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/data
  exec "$exe" Orvanti >"$work/orvanti.log" 2>&1
) &
app_pid=$!

if ! window=$(program_window "$app_pid"); then
  if running "$app_pid"; then
    echo "window_icon: no window within 30 s" >&2
  else
    echo "window_icon: orvanti ended before its window appeared:" >&2
    cat "$work/orvanti.log" >&2
  fi
  exit 1
fi

xprop -id "$window" _NET_WM_ICON >"$work/icon.txt"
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

#!/usr/bin/env bash
# Saves a picture of the monitor's window to docs/screenshot.png (or the path given): the release
# build of `orvanti` on the sample pages, at 13:20 on 16 December 2025 (the date of the samples),
# on a virtual X server. Build it first with `make build`. Nothing in the repository changes except
# the picture: the pages are copied to a temporary folder, which also holds the settings file.
#
#   scripts/screenshot.sh [output.png]
#   ORVANTI_EXE=path/to/orvanti scripts/screenshot.sh
#   ORVANTI_HALVIN_JAKSO=180 scripts/screenshot.sh docs/screenshot-cheapest.png
# The last one shows the cheapest window of that many minutes (the setting HalvinJakso).
#   ORVANTI_PAGES=tests/fixtures/afternoon ORVANTI_TIME='2025-12-16 11:20:00 +0200' ORVANTI_HALVIN_JAKSO=180 \
#   ORVANTI_KOKONAISHINTA='Marginaali=0.5,Vero=2.8,Siirto=3.1,SiirtoYo=1.9,YoAlkaa=22,YoLoppuu=7,Naytetaan=1' \
#     scripts/screenshot.sh docs/screenshot-total.png
# takes the pages of another folder at another time, with the section Kokonaishinta of the
# settings (its lines separated by ","): the price paid. A time is Finnish time with its offset
# (+0200 in winter, +0300 in summer), so that it names the same instant in any zone.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/virtual-display.sh"
exe=${ORVANTI_EXE:-$root/build/release/src/app/orvanti}
out=${1:-$root/docs/screenshot.png}
fake_time=${ORVANTI_TIME:-'2025-12-16 13:20:00 +0200'}
pages=${ORVANTI_PAGES:-$root/samples}

if [ ! -x "$exe" ]; then
  echo "screenshot: $exe is missing; run 'make build' first" >&2
  exit 1
fi
for tool in Xvfb faketime import xwininfo setsid; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "screenshot: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done
case "$exe" in /*) ;; *) exe=$PWD/$exe ;; esac
case "$out" in /*) ;; *) out=$PWD/$out ;; esac
mkdir -p "$(dirname "$out")"

work=$(mktemp -d)
app_pid=""
cleanup() {
  # faketime runs the window as its child and waits for it: the child is stopped first so that
  # faketime reaps it and ends; anything left in the window's process group goes after it.
  if [ -n "$app_pid" ]; then
    pkill -TERM -P "$app_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -- "-$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

cp "$pages"/Orvanti*.html "$work"/
touch "$work/Orvanti"
mkdir -p "$work/config/orvanti"
if [ -n "${ORVANTI_HALVIN_JAKSO:-}" ]; then
  printf '[Orvanti]\r\nHalvinJakso=%s\r\n' "$ORVANTI_HALVIN_JAKSO" >>"$work/config/orvanti/orvanti.ini"
fi
if [ -n "${ORVANTI_KOKONAISHINTA:-}" ]; then
  printf '[Kokonaishinta]\r\n%s\r\n' "${ORVANTI_KOKONAISHINTA//,/$'\r\n'}" >>"$work/config/orvanti/orvanti.ini"
fi

start_virtual_display "$work" 800x600x24 screenshot

# The marker file names the page files' base and freezes the date, so the window never fetches.
(
  cd "$work"
  export DISPLAY=$display XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  exec setsid faketime "$fake_time" "$exe" Orvanti >"$work/orvanti.log" 2>&1
) &
app_pid=$!

# The caption loses its parentheses at the first clock tick, once the page's date is found to be
# today's; until then the window may not be fully drawn.
window=""
caption=""
for _ in $(seq 200); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "screenshot: orvanti ended before its window appeared:" >&2
    cat "$work/orvanti.log" >&2
    exit 1
  fi
  # Qt also makes small unmapped helper windows; the main window's caption has a date after
  # "Orvanti ".
  line=$(xwininfo -display "$display" -root -children 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "Orvanti ' | head -n 1 || true)
  if [ -n "$line" ]; then
    id=$(awk '{print $1}' <<<"$line")
    if xwininfo -display "$display" -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      window=$id
      caption=$(sed -E 's/^ +0x[0-9a-f]+ "([^"]*)".*/\1/' <<<"$line")
      case "$caption" in "Orvanti ("*) ;; *) break ;; esac
    fi
  fi
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "screenshot: no Orvanti window appeared" >&2
  cat "$work/orvanti.log" >&2
  exit 1
fi
case "$caption" in "Orvanti ("*) echo "screenshot: the caption stayed \"$caption\"" >&2 ;; esac

# Let the paints after the tick reach the screen.
sleep 1
import -display "$display" -window "$window" "$out"
echo "screenshot: $out ($caption)"

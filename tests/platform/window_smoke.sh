#!/usr/bin/env bash
# The Windows program's window under Wine on a virtual X server: Orvanti.exe on a copy of the
# sample pages at 13:20 on their day (the marker file freezes the date at the pages' 16.12., faketime
# the clock) must show the strip and the chart, close on a WM_CLOSE from another program, and leave
# its placement in the settings file beside it. Runs inside run_on_display.sh, which gives it DISPLAY and a Wine prefix with its
# server running.
#
#   run_on_display.sh PREFIX window_smoke.sh ORVANTI_EXE POST_CLOSE_EXE SAMPLES_DIR
set -euo pipefail
test_name=window_smoke
. "$(dirname "$0")/../window_test_support.sh"

exe=$1
post_close=$2
samples=$3

: "${DISPLAY:?window_smoke: run it through run_on_display.sh}"
require_tools faketime import convert xwininfo md5sum

work=$(mktemp -d)
app_pid=""
cleanup() {
  # faketime runs Wine as its child.
  stop_faketime_child "$app_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_smoke: $*" >&2
  [ -f "$work/run/orvanti.log" ] && cat "$work/run/orvanti.log" >&2
  exit 1
}

mkdir "$work/run"
cp "$exe" "$work/run/Orvanti.exe"
cp "$samples"/Orvanti "$samples"/Orvanti*.html "$work/run/"

(cd "$work/run" && exec faketime '2025-12-16 13:20:00 +0200' wine Orvanti.exe Orvanti </dev/null >orvanti.log 2>&1) &
app_pid=$!

# The caption has the page's date without parentheses once the first tick has found the frozen
# date to be the pages' date; the window is fully drawn by then.
window=""
caption=""
for _ in $(seq 300); do
  kill -0 "$app_pid" 2>/dev/null || fail "Orvanti.exe ended before its window appeared"
  line=$(xwininfo -root -children 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "Orvanti 16\.12\. klo 13"' | head -n 1 || true)
  if [ -n "$line" ]; then
    window=$(awk '{print $1}' <<<"$line")
    caption=$(sed -E 's/^ +0x[0-9a-f]+ "([^"]*)".*/\1/' <<<"$line")
    break
  fi
  sleep 0.1
done
[ -n "$window" ] || fail "no window captioned \"Orvanti 16.12. klo 13\" appeared: $(xwininfo -root -children | grep Orvanti || true)"
grab_settled "$window" "$work/window.png" || fail "the window's picture did not settle"
convert "$work/window.png" -depth 8 txt:- >"$work/window.txt"

# The client area: the strip is its top 45 rows, the chart the rest, with a 25-pixel left and a
# 20-pixel bottom margin for the scale and the hour labels.
read -r width height < <(head -n 1 "$work/window.txt" | sed -E 's/.*: ([0-9]+),([0-9]+),.*/\1 \2/')
echo "window_smoke: \"$caption\", client area ${width}x${height}"
report=$(awk -v W="$width" -v H="$height" '
  NR > 1 {
    split($1, at, /[,:]/); x = at[1]; y = at[2]
    colour = $3
    if (colour == "#FFFFFF") white++
    strip = y < 45
    bars = !strip && y < H - 20 && x >= 25
    if (strip && (colour == "#00FF00" || colour == "#DDFF00" || colour == "#FFAA00" || colour == "#FF0000" || colour == "#AA0000")) stripBars++
    if (bars && colour == "#0000FF") today++
    if (bars && colour == "#00FFFF") tomorrow++
    if (bars && colour == "#FF0000") {
      red++
      if (redLeft == "" || x < redLeft) redLeft = x
      if (redRight == "" || x > redRight) redRight = x
    }
    pixel[x "," y] = colour
  }
  END {
    printf "white %d of %d\n", white, W * H
    printf "strip bars %d\n", stripBars
    printf "today %d tomorrow %d\n", today, tomorrow
    printf "red %d from x %s to %s\n", red, redLeft, redRight
    # Chosen pixels of the 378 x 229 client area at 13:20: the current quarter (slot 53) is the red
    # bar at x 219..220, the bar of tomorrow for that slot right of it, the bar of today for the
    # next slot after that; the current row of the strip is yellow-green (8 to 12 c/kWh); white
    # above the bars.
    n = split("219,150,#FF0000 220,190,#FF0000 218,150,#FFFFFF 221,150,#00FFFF 223,150,#0000FF " \
              "201,150,#0000FF 203,150,#00FFFF 210,60,#FFFFFF 50,20,#DDFF00 " (W - 1) "," (H - 1) ",#FFFFFF", checks, " ")
    wrongPixels = 0
    for (i = 1; i <= n; ++i) {
      split(checks[i], c, ",")
      if (pixel[c[1] "," c[2]] != c[3]) {
        printf "pixel (%s, %s) is %s, not %s\n", c[1], c[2], pixel[c[1] "," c[2]], c[3]
        ++wrongPixels
      }
    }
    ok = W == 378 && H == 229 && wrongPixels == 0 && white * 4 >= W * H && stripBars >= 20 && today >= 500 && tomorrow >= 100 && red >= 8 && redLeft == 219 && redRight == 220
    print ok ? "ok" : "wrong"
  }' "$work/window.txt")
echo "$report" | sed 's/^/window_smoke: /'
[ "$(tail -n 1 <<<"$report")" = ok ] || fail "the picture is not the strip and the chart of the sample pages"

# The title bar's close: WM_CLOSE from another program. It asks no question (only Alt+F4 does).
(cd "$work/run" && wine "$post_close" </dev/null >/dev/null 2>&1) || fail "the close helper found no window"
wait_until 200 ended "$app_pid" || fail "Orvanti.exe did not end after WM_CLOSE"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "Orvanti.exe ended with status $status"

# The placement: the design position and size (the window's outer size), the first start's.
ini="$work/run/Orvanti.ini"
[ -f "$ini" ] || fail "no Orvanti.ini beside the program"
placement=$(tr -d '\r' <"$ini" | awk '/^\[/ { section = $0 } section == "[Orvanti]" && /^Paikka=/ { print }')
echo "window_smoke: $placement"
[ "$placement" = "Paikka=94,112,386,256" ] || fail "placement in Orvanti.ini is \"$placement\": $(cat "$ini")"
echo "window_smoke: passed"

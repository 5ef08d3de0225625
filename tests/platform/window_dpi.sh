#!/usr/bin/env bash
# The Windows program at 96, 120, 144 and 192 dots per inch (Wine's LogPixels) on a virtual X
# server: Orvanti.exe on the sample pages at 13:20 on their day draws at the screen's pixels. At
# every resolution the strip ends where the 96-dpi one does, scaled, the current quarter's red bars
# are there, no line is thinner than a device pixel, and the window reopens where and as large as
# it was (its placement kept in logical pixels). At 192 the chart's bars and lines are the 96-dpi picture
# doubled (every 2 x 2 block of one colour) while its hour labels are drawn at the device's
# resolution. With the cheapest window on, its line at 192 dpi is the 96-dpi one doubled: where it is
# at 96 dpi and as large, twice over, in black letters on white. At 144 dpi a window moved, then
# minimised into its notification-area icon and closed from outside (Orvanti.exe --close) stores
# the place it was moved to and reopens there. Runs inside run_on_display.sh, which gives it
# DISPLAY and a Wine prefix.
#
#   run_on_display.sh PREFIX window_dpi.sh ORVANTI_EXE POST_CLOSE_EXE SAMPLES_DIR
set -euo pipefail
test_name=window_dpi
. "$(dirname "$0")/../window_test_support.sh"

exe=$1
post_close=$2
samples=$3

: "${DISPLAY:?window_dpi: run it through run_on_display.sh}"
require_tools faketime import convert xwininfo xdpyinfo md5sum

work=$(mktemp -d)
app_pid=""
stop_app() {
  # faketime runs Wine as its child.
  stop_faketime_child "$app_pid"
  app_pid=""
}
cleanup() {
  stop_app
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_dpi: $*" >&2
  exit 1
}

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')

# Starts the program in $run and waits for its window, captioned once its first tick has run:
# sets $window and $geometry (WxH+X+Y).
start() {
  (cd "$run" && exec faketime '2025-12-16 13:20:00 +0200' wine Orvanti.exe Orvanti </dev/null >orvanti.log 2>&1) &
  app_pid=$!
  window=""
  for _ in $(seq 300); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      status=0
      wait "$app_pid" || status=$?
      app_pid=""
      fail "Orvanti.exe ended with status $status before its window appeared at $dpi dpi: $(cat "$run/orvanti.log")"
    fi
    line=$(xwininfo -root -children 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "Orvanti 16\.12\. klo 13"' | head -n 1 || true)
    if [ -n "$line" ]; then
      window=$(awk '{print $1}' <<<"$line")
      geometry=$(awk '{print $(NF-1)}' <<<"$line")
      break
    fi
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window at $dpi dpi"
}

# The X window's geometry (WxH+X+Y) now.
geometry_now() {
  xwininfo -id "$window" 2>/dev/null | awk '/-geometry/ { print $2 }'
}

# The placement stored in the settings file beside the program.
stored_placement() {
  tr -d '\r' <"$run/Orvanti.ini" | awk '/^\[/ { section = $0 } section == "[Orvanti]" && /^Paikka=/ { print }'
}

close() {
  (cd "$run" && wine "$post_close" </dev/null >/dev/null 2>&1) || fail "the close helper found no window"
  wait_until 200 ended "$app_pid" || fail "Orvanti.exe did not end after WM_CLOSE at $dpi dpi"
  wait "$app_pid" || fail "Orvanti.exe ended with an error at $dpi dpi"
  app_pid=""
}

for dpi in 96 120 144 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  run="$work/run-$dpi"
  mkdir "$run"
  cp "$exe" "$run/Orvanti.exe"
  cp "$samples"/Orvanti "$samples"/Orvanti*.html "$run/"

  start
  first_geometry=$geometry
  # The picture once two grabs in a row agree: the window has drawn itself at this resolution.
  grab_settled "$window" "$work/window.png" || fail "the window's picture at $dpi dpi did not settle"
  convert "$work/window.png" -depth 8 txt:- >"$work/window.txt"
  report=$(awk -v dpi="$dpi" -v rows96="${strip_rows_96:-0}" '
    function floor(v) { return v == int(v) || v >= 0 ? int(v) : int(v) - 1 }
    NR == 1 { split($0, size, /[:,]/); W = size[2] + 0; H = size[3] + 0; s = dpi / 96; strip = floor(rows96 * s) }
    NR > 1 {
      split($1, at, /[,:]/); x = at[1]; y = at[2]; colour = $3
      pixel[x "," y] = colour
      # The strip: its yellow-green bars (the chart has none of that colour).
      if (colour == "#DDFF00" && y + 1 > stripRows) stripRows = y + 1
      if (colour == "#FF0000" && y >= H / 3 && y < H - 20 * s) red[x] = 1
      if (colour == "#0000FF") today++
    }
    END {
      if (dpi == 96) strip = stripRows
      redColumns = 0; for (x in red) redColumns++
      # The current quarter: two logical columns of red bars, as many device columns as they cover
      # (the chart is a little wider or narrower than at 96 dpi, with the frame of the resolution).
      minRed = floor(2 * s); maxRed = -floor(-2 * s)
      printf "client %dx%d, strip bars in %d rows (%d), red columns %d (%d..%d), today %d\n", W, H, stripRows, strip, redColumns, minRed, maxRed, today
      ok = stripRows == strip && redColumns >= minRed && redColumns <= maxRed && today >= 500 * s * s
      if (dpi == 192) {
        # The bars, lines and curves of the chart (right of the scale, above the hour labels):
        # the 96-dpi picture doubled. The hour labels below: drawn at the device resolution.
        mixed = 0
        for (y = strip + strip % 2; y + 1 < H - 40; y += 2)
          for (x = 50; x + 1 < W; x += 2) {
            # The strip'"'"'s price labels at the right reach a few rows below its last bar.
            if (x >= W - 80 && y < strip + 24) continue
            c = pixel[x "," y]
            if (pixel[(x + 1) "," y] != c || pixel[x "," (y + 1)] != c || pixel[(x + 1) "," (y + 1)] != c) mixed++
          }
        labels = 0
        for (y = H - 40 - (H - strip) % 2; y + 1 < H; y += 2)
          for (x = 50; x + 1 < W; x += 2) {
            c = pixel[x "," y]
            if (pixel[(x + 1) "," y] != c || pixel[x "," (y + 1)] != c || pixel[(x + 1) "," (y + 1)] != c) labels++
          }
        printf "2x2 blocks of two colours: %d among the bars, %d among the hour labels\n", mixed, labels
        ok = ok && mixed == 0 && labels > 20
      }
      print ok ? "ok" : "wrong"
    }' "$work/window.txt")
  echo "$report" | sed "s/^/window_dpi: $dpi dpi: /"
  [ "$dpi" = 96 ] && strip_rows_96=$(sed -nE 's/.*strip bars in ([0-9]+) rows.*/\1/p' <<<"$report")
  [ "$(tail -n 1 <<<"$report")" = ok ] || fail "the picture at $dpi dpi is not the strip and the chart drawn at the screen's pixels"
  close

  # The placement in logical pixels: the design position and size.
  read -r want < <(awk -v dpi="$dpi" -v sw="$screen_width" -v sh="$screen_height" 'BEGIN {
    s = dpi / 96; w = sw / s; h = sh / s; w = int(w + 0.5); h = int(h + 0.5)
    left = 94; top = 112
    # Anchored to the right (bottom) edge when near it, and nearer it than to the left (top) one.
    if (w - (left + 386) < 250 && w - (left + 386) < left) left = left - w - 1000
    if (h - (top + 256) < 250 && h - (top + 256) < top) top = top - h - 1000
    printf "Paikka=%d,%d,386,256\n", left, top }')
  placement=$(stored_placement)
  echo "window_dpi: $dpi dpi: $placement"
  [ "$placement" = "$want" ] || fail "placement at $dpi dpi is \"$placement\", not \"$want\""

  # Started again, the window is where and as large as it was.
  start
  echo "window_dpi: $dpi dpi: window $first_geometry, again $geometry"
  [ "$geometry" = "$first_geometry" ] || fail "at $dpi dpi the window reopened at $geometry, not $first_geometry"
  close

  # The cheapest window's line: the pixels that it changes against the picture without it, in the
  # plot (above its bottom margin, where the marks go).
  if [ "$dpi" = 96 ] || [ "$dpi" = 192 ]; then
    sed -i 's/^\[Orvanti\]\r$/[Orvanti]\r\nHalvinJakso=180\r/' "$run/Orvanti.ini"
    start
    grab_settled "$window" "$work/line.png" || fail "the window's picture with the line at $dpi dpi did not settle"
    close
    sed -i '/^HalvinJakso=/d' "$run/Orvanti.ini"
    convert "$work/line.png" -depth 8 txt:- >"$work/line.txt"
    line=$(awk -v dpi="$dpi" '
      FNR == 1 { split($0, size, /[:,]/); H = size[3] + 0; file++; next }
      { split($1, at, /[,:]/); x = at[1]; y = at[2] }
      file == 1 { before[x "," y] = $3; next }
      {
        after[x "," y] = $3
        if (y >= H - 20 * dpi / 96 || $3 == before[x "," y]) next
        if (left == "" || x < left) left = x
        if (right == "" || x > right) right = x
        if (top == "" || y < top) top = y
        if (bottom == "" || y > bottom) bottom = y
      }
      END {
        if (left == "") { print "none"; exit }
        for (y = top; y <= bottom; y++)
          for (x = left; x <= right; x++) {
            c = after[x "," y]
            if (c == "#000000") black++
            else if (c != "#FFFFFF") other++
          }
        printf "%d %d %d %d %d %d\n", left, top, right - left + 1, bottom - top + 1, black, other
      }' "$work/window.txt" "$work/line.txt")
    echo "window_dpi: $dpi dpi: the cheapest window's line (left top width height black other): $line"
    [ "$line" != none ] || fail "no cheapest window's line at $dpi dpi"
    if [ "$dpi" = 96 ]; then
      line_96=$line
    else
      verdict=$(awk -v a="$line_96" -v b="$line" '
        function abs(v) { return v < 0 ? -v : v }
        BEGIN {
          split(a, p, " "); split(b, q, " ")
          # Where it is at 96 dpi, doubled, to two logical pixels (the chart is a little wider or
          # narrower with the frame of the resolution); as large, doubled, as the fonts of the two
          # resolutions allow; letters, not a block.
          ok = abs(q[1] - 2 * p[1]) <= 4 && abs(q[2] - 2 * p[2]) <= 4
          ok = ok && abs(q[3] - 2 * p[3]) <= 0.08 * 2 * p[3] && abs(q[4] - 2 * p[4]) <= 4
          ok = ok && q[6] == 0 && q[5] > 2 * p[5] && q[5] < q[3] * q[4] / 2
          print ok ? "ok" : "wrong"
        }')
      [ "$verdict" = ok ] || fail "the cheapest window's line at 192 dpi ($line) is not the 96-dpi one ($line_96) doubled"
    fi
  fi

  # Moved, minimised into the notification-area icon and closed from outside, the window stores
  # its normal place and opens there again.
  if [ "$dpi" = 144 ]; then
    start
    (cd "$run" && wine "$post_close" move 150 90 </dev/null >/dev/null 2>&1) || fail "the move helper found no window"
    moved_away() { [ "$(geometry_now)" != "$geometry" ]; }
    wait_until 50 moved_away || fail "the window did not move at $dpi dpi"
    moved=$(geometry_now)
    (cd "$run" && wine "$post_close" minimize </dev/null >/dev/null 2>&1) || fail "the minimise helper found no window"
    wait_until 50 sh -c "! xwininfo -id $window 2>/dev/null | grep -q IsViewable" ||
      fail "the window did not go from the screen when minimised at $dpi dpi"
    (cd "$run" && wine Orvanti.exe --close </dev/null >/dev/null 2>&1) || fail "Orvanti.exe --close failed at $dpi dpi"
    wait_until 200 ended "$app_pid" || fail "Orvanti.exe did not end after --close at $dpi dpi"
    wait "$app_pid" || fail "Orvanti.exe ended with an error after --close at $dpi dpi"
    app_pid=""
    placement=$(stored_placement)
    echo "window_dpi: $dpi dpi: moved to $moved, minimised, closed by --close: $placement"
    # The helper is not aware of the resolution: Windows takes its point as a 96-dpi one, so the
    # window moved to about 100, 60 logical pixels, away from where it opened.
    [ -n "$placement" ] && [ "$placement" != "Paikka=94,112,386,256" ] ||
      fail "the place stored from the icon at $dpi dpi is \"$placement\", not where the window was moved"
    start
    echo "window_dpi: $dpi dpi: reopened at $geometry"
    # The place is stored in logical pixels, 1.5 device pixels each at 144 dpi: a device place
    # between two of them comes back within one device pixel, the size exactly.
    same_place() {
      echo "$1 $2" | awk '{ split($1, a, /[x+]/); split($2, b, /[x+]/);
        dx = a[3] - b[3]; dy = a[4] - b[4];
        exit !(a[1] == b[1] && a[2] == b[2] && dx * dx <= 1 && dy * dy <= 1) }'
    }
    same_place "$geometry" "$moved" ||
      fail "at $dpi dpi the window closed from the icon reopened at $geometry, not $moved"
    close
  fi
done
echo "window_dpi: passed"

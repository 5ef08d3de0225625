#!/usr/bin/env bash
# Measures the Windows program's repaint under Wine at 200 % against the same logical picture at
# 100 %, and what one repaint costs while the window is dragged larger:
#   repaint   CPU time of one repaint of both areas, whole, of the window as large as a maximised
#             one (the screen's width by its height less the caption): 1920x1080 at 96 dots per
#             inch against 3840x2160 at 192, the same logical picture. bench/redraw_window.cpp,
#             compiled here with mingw-w64, invalidates the window from outside (RedrawWindow) a
#             number of times, a moment apart; the size stays.
#   resize    CPU time of one repaint at that size when the window is resized by one row (a new
#             size: Wine makes the window's surface anew as well)
#   drag      CPU time of one repaint while the window grows from 386x256 by 12x8 logical pixels a
#             step (20 steps), at both resolutions
# Each resolution has a virtual X server of its own (Xvfb, no window manager) and Wine's
# LogPixels set to it, in a Wine prefix beside the program. The X window of a Wine program without
# a window manager is its client area; it is found with xwininfo and resized with xdotool. CPU
# time is the program's (every thread, /proc/PID/task/*/schedstat); Wine's server's and the X
# server's are printed beside it. After each resize the program is waited for until it has gone
# idle (no CPU time for 150 ms). Build first with `make windows` (build/windows/Orvanti.exe).
#
#   scripts/measure-scaled-repaint.sh [runs]          (default 5 runs of each resolution)
#   ORVANTI_EXE=path/to/Orvanti.exe scripts/measure-scaled-repaint.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/virtual-display.sh"
exe=${ORVANTI_EXE:-$root/build/windows/Orvanti.exe}
runs=${1:-5}
resizes=20

if [ ! -f "$exe" ]; then
  echo "measure-scaled: $exe is missing; run 'make windows' first" >&2
  exit 1
fi
for tool in Xvfb wine wineserver xdotool xwininfo xprop awk x86_64-w64-mingw32-g++-posix; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "measure-scaled: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done
case "$exe" in /*) ;; *) exe=$PWD/$exe ;; esac

export WINEPREFIX=${WINEPREFIX:-$(dirname "$exe")/wineprefix-measure}
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d

work=$(mktemp -d)
app_pid=""
# The process whose CPU time counts: the program's own (Wine may start it as a child of app_pid).
cpu_pid=""
server_pid=""
stop_app() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
}
cleanup() {
  stop_app
  # Wine's desktop process stays bound to the display it started on; it goes with the server.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

x86_64-w64-mingw32-g++-posix -O2 -static -o "$work/redraw_window.exe" "$root/bench/redraw_window.cpp"

cpu_us() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d\n", ns / 1000}'
}
median() {
  sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'
}
# Waits until the program has used no CPU time for 150 ms.
wait_idle() {
  local last now
  last=$(cpu_us "$cpu_pid")
  while true; do
    sleep 0.15
    now=$(cpu_us "$cpu_pid")
    [ "$now" -eq "$last" ] && break
    last=$now
  done
}
# CPU time of the program, of Wine's server and of the X server, as "app wineserver xvfb".
all_cpu() {
  echo "$(cpu_us "$cpu_pid") $(cpu_us "$server_pid") $(cpu_us "$xvfb_pid")"
}

# One resolution: dpi, screen geometry; appends "full-app full-wine full-x drag-app drag-wine
# drag-x" per run (microseconds per repaint) to $work/figures.<dpi>.
measure() {
  local dpi=$1 geometry=$2
  local width=${geometry%x*} height=${geometry#*x}
  start_virtual_display "$work" "${geometry}x24" measure-scaled
  export DISPLAY=$display
  mkdir -p "$WINEPREFIX"
  wineserver -k </dev/null >/dev/null 2>&1 || true
  # In the foreground, so that its process is known: its CPU time is read too.
  wineserver -f -p </dev/null >/dev/null 2>&1 &
  server_pid=$!
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  local scale=$((dpi / 96))
  for run in $(seq "$runs"); do
    rm -rf "$work/run"
    mkdir "$work/run"
    cp "$exe" "$work/run/Orvanti.exe"
    # The sample pages; the marker file "Orvanti" freezes their date, so the window never fetches.
    cp "$root"/samples/Orvanti "$root"/samples/Orvanti*.html "$work/run/"
    (cd "$work/run" && exec wine Orvanti.exe Orvanti </dev/null >orvanti.log 2>&1) &
    app_pid=$!
    local window=""
    for _ in $(seq 300); do
      kill -0 "$app_pid" 2>/dev/null || break
      window=$(xwininfo -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ "Orvanti /{print $1; exit}')
      [ -n "$window" ] && break
      sleep 0.1
    done
    if [ -z "$window" ]; then
      echo "measure-scaled: no window at $dpi dpi" >&2
      cat "$work/run/orvanti.log" >&2
      exit 1
    fi
    # Wine gives the X window the Linux process of the program.
    cpu_pid=$(xprop -id "$window" _NET_WM_PID 2>/dev/null | awk '{print $NF}')
    if [ -z "$cpu_pid" ] || [ ! -d "/proc/$cpu_pid" ]; then cpu_pid=$app_pid; fi
    wait_idle

    # Dragged larger: 20 steps of 12x8 logical pixels from 386x256.
    local before after
    xdotool windowsize "$window" $((378 * scale)) $((229 * scale))
    wait_idle
    before=$(all_cpu)
    for i in $(seq "$resizes"); do
      xdotool windowsize "$window" $(((378 + 12 * i) * scale)) $(((229 + 8 * i) * scale))
      wait_idle
    done
    after=$(all_cpu)
    local drag
    drag=$(awk -v a="$before" -v b="$after" -v n="$resizes" 'BEGIN {
      split(a, x, " "); split(b, y, " "); printf "%d %d %d", (y[1] - x[1]) / n, (y[2] - x[2]) / n, (y[3] - x[3]) / n }')

    # As large as a maximised window: the screen less the caption (19 logical pixels).
    local client=$((height - 19 * scale))
    xdotool windowsize "$window" "$width" "$client"
    wait_idle
    before=$(all_cpu)
    (cd "$work" && wine redraw_window.exe "$resizes" 200 </dev/null >/dev/null 2>&1)
    wait_idle
    after=$(all_cpu)
    local repaint
    repaint=$(awk -v a="$before" -v b="$after" -v n="$resizes" 'BEGIN {
      split(a, x, " "); split(b, y, " "); printf "%d %d %d", (y[1] - x[1]) / n, (y[2] - x[2]) / n, (y[3] - x[3]) / n }')

    # By one row up and down from there: each a new size and a full repaint.
    before=$(all_cpu)
    for i in $(seq "$resizes"); do
      xdotool windowsize "$window" "$width" $((client - i % 2))
      wait_idle
    done
    after=$(all_cpu)
    local full
    full=$(awk -v a="$before" -v b="$after" -v n="$resizes" 'BEGIN {
      split(a, x, " "); split(b, y, " "); printf "%d %d %d", (y[1] - x[1]) / n, (y[2] - x[2]) / n, (y[3] - x[3]) / n }')
    echo "$repaint $full $drag" >>"$work/figures.$dpi"
    stop_app
    echo "measure-scaled: $dpi dpi, run $run of $runs: repaint $repaint, resize $full, drag $drag (us: program, wineserver, X)" >&2
  done
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wait "$server_pid" 2>/dev/null || true
  stop_virtual_display
}

measure 96 1920x1080
measure 192 3840x2160

col() { awk -v c="$2" '{print $c}' "$1" | median; }
echo "medians of $runs runs, $resizes repaints each, $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %10s %10s %7s\n' "CPU us per repaint" "96 dpi" "192 dpi" "ratio"
labels=("repaint, maximised size: program" "repaint, maximised size: wineserver"
  "repaint, maximised size: X server" "resize by a row, maximised size: program"
  "resize by a row, maximised size: wineserver" "resize by a row, maximised size: X server"
  "drag step: program" "drag step: wineserver" "drag step: X server")
for c in 1 2 3 4 5 6 7 8 9; do
  a=$(col "$work/figures.96" "$c")
  b=$(col "$work/figures.192" "$c")
  printf '%-44s %10s %10s %7s\n' "${labels[$((c - 1))]}" "$a" "$b" "$(ratio "$b" "$a")"
done

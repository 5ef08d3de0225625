#!/usr/bin/env bash
# Measures the Windows program's repaint under Wine at 200 % against the same logical picture at
# 100 %, and what one repaint costs while the window is dragged larger:
#   repaint   CPU time of one repaint of both areas, whole, of the window as large and where a
#             maximised one is (the screen's width by its height less the caption, under it):
#             1920x1080 at 96 dots per inch against 3840x2160 at 192, the same logical picture.
#             bench/redraw_window.cpp, compiled here with mingw-w64, invalidates the window from
#             outside (RedrawWindow); each repaint is counted on its own, from before it is asked
#             for until the program is idle again, one at each resolution in turn; the size stays.
#   resize    CPU time of one repaint at that size when the window is resized by one row (a new
#             size: Wine makes the window's surface anew as well)
#   drag      CPU time of one repaint while the window grows from 386x256 by 12x8 logical pixels a
#             step (20 steps), at both resolutions
# Each resolution has a virtual X server of its own (Xvfb, no window manager), a Wine prefix of its
# own beside the program with Wine's LogPixels set to it, and a program of its own; both run side
# by side, and every round measures one resolution and then the other (the first one taking turns),
# so that a machine busy with other work slows both alike. The X window of a Wine program without a
# window manager is its client area; it is found with xwininfo and resized with xdotool. CPU time
# is the program's (every thread, /proc/PID/task/*/schedstat); Wine's server's and the X server's
# are printed beside it. After each resize the program is waited for until it has gone idle (no
# CPU time for 150 ms). Build first with `make windows` (build/windows/Orvanti.exe).
#
#   scripts/measure-scaled-repaint.sh [rounds]        (default 5 rounds)
#   ORVANTI_EXE=path/to/Orvanti.exe scripts/measure-scaled-repaint.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/virtual-display.sh"
# shellcheck source=scripts/process-figures.sh
. "$root/scripts/process-figures.sh"
exe=${ORVANTI_EXE:-$root/build/windows/Orvanti.exe}
rounds=${1:-5}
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

prefix=${WINEPREFIX:-$(dirname "$exe")/wineprefix-measure}
export WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d

work=$(mktemp -d)
dpis=(96 192)
geometries=(1920x1080 3840x2160)
# Per resolution: its display, Wine prefix, Wine server, X server, the program as started and the
# process whose CPU time counts (Wine may start the program as a child), and its X window.
displays=()
prefixes=()
server_pids=()
xvfb_pids=()
app_pids=()
cpu_pids=()
windows=()
cleanup() {
  local i
  for i in "${!app_pids[@]}"; do
    kill "${app_pids[$i]}" 2>/dev/null || true
    wait "${app_pids[$i]}" 2>/dev/null || true
  done
  for i in "${!prefixes[@]}"; do
    # Wine's desktop process stays bound to the display it started on; it goes with the server.
    WINEPREFIX=${prefixes[$i]} wineserver -k </dev/null >/dev/null 2>&1 || true
    wait "${server_pids[$i]}" 2>/dev/null || true
  done
  for i in "${!xvfb_pids[@]}"; do
    xvfb_pid=${xvfb_pids[$i]}
    stop_virtual_display
  done
  rm -rf "$work"
}
trap cleanup EXIT

x86_64-w64-mingw32-g++-posix -O2 -static -o "$work/redraw_window.exe" "$root/bench/redraw_window.cpp"

# Waits until the program of resolution $1 has used no CPU time for 150 ms.
wait_idle() {
  wait_cpu_idle "${cpu_pids[$1]}" 0.15 >/dev/null
}
# CPU time of the program, of Wine's server and of the X server of resolution $1, as
# "app wineserver xvfb".
all_cpu() {
  echo "$(cpu_us "${cpu_pids[$1]}") $(cpu_us "${server_pids[$1]}") $(cpu_us "${xvfb_pids[$1]}")"
}
# Microseconds per repaint between two all_cpu readings over a number of repaints.
per_repaint() {
  awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN {
    split(a, x, " "); split(b, y, " "); printf "%d %d %d", (y[1] - x[1]) / n, (y[2] - x[2]) / n, (y[3] - x[3]) / n }'
}
# Runs a command at resolution $1: on its display, in its Wine prefix.
at() {
  local i=$1
  shift
  DISPLAY=${displays[$i]} WINEPREFIX=${prefixes[$i]} "$@"
}

# Starts resolution $1: its X server, its Wine prefix and server, and the program on the sample
# pages (their marker file "Orvanti" freezes their date, so the window never fetches).
start() {
  local i=$1 dpi=${dpis[$1]}
  mkdir -p "$work/$dpi"
  start_virtual_display "$work/$dpi" "${geometries[$i]}x24" measure-scaled
  displays[i]=$display
  xvfb_pids[i]=$xvfb_pid
  prefixes[i]=$prefix-$dpi
  mkdir -p "${prefixes[$i]}"
  at "$i" wineserver -k </dev/null >/dev/null 2>&1 || true
  # In the foreground, so that its process is known: its CPU time is read too.
  (DISPLAY=${displays[$i]} WINEPREFIX=${prefixes[$i]} exec wineserver -f -p </dev/null >/dev/null 2>&1) &
  server_pids[i]=$!
  at "$i" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  mkdir "$work/$dpi/run"
  cp "$exe" "$work/$dpi/run/Orvanti.exe"
  cp "$root"/samples/Orvanti "$root"/samples/Orvanti*.html "$work/$dpi/run/"
  (cd "$work/$dpi/run" && DISPLAY=${displays[$i]} WINEPREFIX=${prefixes[$i]} exec wine Orvanti.exe Orvanti \
    </dev/null >orvanti.log 2>&1) &
  app_pids[i]=$!
  local window=""
  for _ in $(seq 300); do
    kill -0 "${app_pids[$i]}" 2>/dev/null || break
    window=$(at "$i" xwininfo -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ "Orvanti /{print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "measure-scaled: no window at $dpi dpi" >&2
    cat "$work/$dpi/run/orvanti.log" >&2
    exit 1
  fi
  windows[i]=$window
  # Wine gives the X window the Linux process of the program.
  local pid
  pid=$(at "$i" xprop -id "$window" _NET_WM_PID 2>/dev/null | awk '{print $NF}')
  if [ -z "$pid" ] || [ ! -d "/proc/$pid" ]; then pid=${app_pids[$i]}; fi
  cpu_pids[i]=$pid
  wait_idle "$i"
}

# Resizes at resolution $1 in one round: sets drag and full to "app wine x", microseconds per
# repaint, and leaves the window as large as a maximised one.
resizes_at() {
  local i=$1 geometry=${geometries[$1]}
  local width=${geometry%x*} height=${geometry#*x} scale=$((${dpis[$1]} / 96)) window=${windows[$1]}
  local before after

  # Dragged larger: 20 steps of 12x8 logical pixels from 386x256.
  at "$i" xdotool windowsize "$window" $((378 * scale)) $((229 * scale))
  wait_idle "$i"
  before=$(all_cpu "$i")
  for step in $(seq "$resizes"); do
    at "$i" xdotool windowsize "$window" $(((378 + 12 * step) * scale)) $(((229 + 8 * step) * scale))
    wait_idle "$i"
  done
  after=$(all_cpu "$i")
  drag=$(per_repaint "$before" "$after" "$resizes")

  # As large as a maximised window (the screen less the caption, 19 logical pixels), then by one
  # row up and down from there: each a new size and a full repaint.
  local client=$((height - 19 * scale))
  # Where a maximised one lies, under its caption: all of it on the screen, so that all of it is
  # painted (the system paints only what is on the screen).
  at "$i" xdotool windowmove "$window" 0 $((19 * scale))
  at "$i" xdotool windowsize "$window" "$width" "$client"
  wait_idle "$i"
  before=$(all_cpu "$i")
  for step in $(seq "$resizes"); do
    at "$i" xdotool windowsize "$window" "$width" $((client - step % 2))
    wait_idle "$i"
  done
  after=$(all_cpu "$i")
  full=$(per_repaint "$before" "$after" "$resizes")
}

# One repaint at resolution $1, the window's size kept: prints "app wine x" in microseconds.
repaint_at() {
  local before after
  before=$(all_cpu "$1")
  (cd "$work" && at "$1" wine redraw_window.exe 1 0 </dev/null >/dev/null 2>&1)
  wait_idle "$1"
  after=$(all_cpu "$1")
  per_repaint "$before" "$after" 1
}

# One round: the resizes at each resolution in turn, then the repaints of both, one at each
# resolution after the other. Appends "repaint(app wine x) resize(app wine x) drag(app wine x)",
# microseconds per repaint, to $work/figures.<dpi>.
round_of() {
  local first=$1 second=$((1 - $1)) i
  local drags=() fulls=() sums=("0 0 0" "0 0 0")
  for i in "$first" "$second"; do
    resizes_at "$i"
    drags[i]=$drag
    fulls[i]=$full
  done
  for _ in $(seq "$resizes"); do
    local one pair=()
    for i in "$first" "$second"; do
      one=$(repaint_at "$i")
      sums[i]=$(echo "${sums[$i]} $one" | awk '{printf "%d %d %d", $1 + $4, $2 + $5, $3 + $6}')
      pair[i]=${one%% *}
      echo "${pair[$i]}" >>"$work/repaints.${dpis[$i]}"
    done
    ratio "${pair[1]}" "${pair[0]}" >>"$work/pairs"
    echo >>"$work/pairs"
  done
  for i in "$first" "$second"; do
    local repaint
    repaint=$(echo "${sums[$i]}" | awk -v n="$resizes" '{printf "%d %d %d", $1 / n, $2 / n, $3 / n}')
    echo "$repaint ${fulls[$i]} ${drags[$i]}" >>"$work/figures.${dpis[$i]}"
    echo "measure-scaled: ${dpis[$i]} dpi, round $round of $rounds: repaint $repaint, resize ${fulls[$i]}, drag ${drags[$i]} (us: program, wineserver, X)" >&2
  done
}

start 0
start 1
for round in $(seq "$rounds"); do
  round_of $(((round + 1) % 2))
done

echo "medians of $rounds rounds, $resizes repaints each, $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %10s %10s %7s\n' "CPU us per repaint" "96 dpi" "192 dpi" "ratio"
labels=("repaint, maximised size: program" "repaint, maximised size: wineserver"
  "repaint, maximised size: X server" "resize by a row, maximised size: program"
  "resize by a row, maximised size: wineserver" "resize by a row, maximised size: X server"
  "drag step: program" "drag step: wineserver" "drag step: X server")
# The repaint's Wine and X server figures would hold the start of the helper program that asks for
# it (a Wine process each time): left out.
for c in 1 4 5 6 7 8 9; do
  a=$(col "$work/figures.96" "$c")
  b=$(col "$work/figures.192" "$c")
  printf '%-44s %10s %10s %7s\n' "${labels[$((c - 1))]}" "$a" "$b" "$(ratio "$b" "$a")"
done
# The program's repaint, round by round (each round's two figures were taken a moment apart), and
# repaint by repaint: the medians of the single repaints, and of the ratios of each two taken one
# after the other, which a moment's other work on the machine moves the least.
echo "program repaint ratio of each round: $(paste -d' ' "$work/figures.96" "$work/figures.192" |
  awk '{printf "%s%.2f", (NR > 1 ? " " : ""), $10 / $1}')"
single96=$(median <"$work/repaints.96")
single192=$(median <"$work/repaints.192")
echo "program repaint, median of $(wc -l <"$work/pairs") single repaints: $single96 us at 96 dpi, $single192 us at 192 dpi;" \
  "median ratio of the pairs $(median <"$work/pairs")"

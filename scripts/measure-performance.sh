#!/usr/bin/env bash
# Measures the monitor as whole processes against plain floors, side by side in one run, and prints
# the medians and their ratios:
#   start     CPU time from the process's start until its first picture is up and it goes idle,
#             against a plain Qt widget painting a first picture (bench/plain_widget --first)
#   repaint   CPU time of one full repaint at 3800x2000 (the window resized by one step, which
#             repaints it whole), against the plain widget painting a picture of the same kind
#   memory    peak resident memory after those repaints, against the plain widget
#   idle      CPU time used in 3 s of an idle window (0 expected)
#   batch     wall time of the batch export of the sample pages, against a program that only reads
#             the four pages and writes a file of the export's size (bench/batch_floor), and of
#             `orvanti --version`, which loads the same libraries and does nothing
# Everything runs on a virtual X server (Xvfb, 3840x2160) without a window manager; windows are
# found and resized with xdotool; CPU time and memory come from the process table (/proc), which
# counts every thread. Build first with `make bench` (release build in build/bench).
#
#   scripts/measure-performance.sh [runs]        (default 5 runs of each)
#   BUILD=path/to/release/build scripts/measure-performance.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/virtual-display.sh"
# shellcheck source=scripts/process-figures.sh
. "$root/scripts/process-figures.sh"
build=${BUILD:-$root/build/bench}
runs=${1:-5}
exe=$build/src/app/orvanti
plain=$build/bench/plain_widget
batch_floor=$build/bench/batch_floor
resizes=20

for f in "$exe" "$plain" "$batch_floor"; do
  if [ ! -x "$f" ]; then
    echo "measure: $f is missing; run 'make bench' first" >&2
    exit 1
  fi
done
for tool in xdotool awk; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "measure: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

work=$(mktemp -d)
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display "$work" 3840x2160x24 measure
export DISPLAY=$display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
# The sample pages; the marker file "Orvanti" freezes their date, so the window never fetches.
mkdir -p "$work/pages" "$work/config"
cp "$root"/samples/Orvanti "$root"/samples/Orvanti*.html "$work/pages/"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# The peak resident memory of a process so far, in kB.
peak_kb() {
  awk '/^VmHWM:/ {print $2}' /proc/"$1"/status
}

# Starts a window program in the pages folder and waits for its window and then for it to go idle
# (no CPU time for 300 ms); sets app_pid, window and start_cpu.
start_window() {
  (cd "$work/pages" && exec "$@" >"$work/app.log" 2>&1) &
  app_pid=$!
  window=""
  for _ in $(seq 400); do
    kill -0 "$app_pid" 2>/dev/null || break
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.01
  done
  if [ -z "$window" ]; then
    echo "measure: no window from $*" >&2
    cat "$work/app.log" >&2
    exit 1
  fi
  start_cpu=$(wait_cpu_idle "$app_pid" 0.3)
}

stop_window() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Resizes the window to 3800x2000 and then by one row up and down, each a full repaint; prints
# "cpu-per-repaint peak-kb idle-cpu".
repaint_figures() {
  xdotool windowsize "$window" 3800 2000
  sleep 0.5
  local before after
  before=$(cpu_us "$app_pid")
  for i in $(seq "$resizes"); do
    xdotool windowsize "$window" 3800 $((2000 - i % 2))
    sleep 0.15
  done
  after=$(cpu_us "$app_pid")
  local peak
  peak=$(peak_kb "$app_pid")
  # Past the first clock tick, then 3 s of nothing to do.
  sleep 1.5
  local idle0 idle1
  idle0=$(cpu_us "$app_pid")
  sleep 3
  idle1=$(cpu_us "$app_pid")
  echo "$(((after - before) / resizes)) $peak $((idle1 - idle0))"
}

: >"$work/start.orvanti"
: >"$work/start.plain"
for run in $(seq "$runs"); do
  # Side by side: the monitor, the plain widget's first picture, the plain widget's full picture.
  # The monitor saves its size when it closes; each run starts it at its own first size again.
  rm -rf "$work/config"
  start_window "$exe" Orvanti
  echo "$start_cpu" >>"$work/start.orvanti"
  repaint_figures >>"$work/repaint.orvanti"
  stop_window
  start_window "$plain" --first
  echo "$start_cpu" >>"$work/start.plain"
  stop_window
  start_window "$plain"
  repaint_figures >>"$work/repaint.plain"
  stop_window
  echo "measure: run $run of $runs done" >&2
done

# The batch: wall time of one process, in microseconds.
export_size=$(cd "$work/pages" && "$exe" Orvanti - >/dev/null 2>&1 && stat -c %s Orvanti4.tsv)
wall_us() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%d\n", (b - a) * 1000000}'
}
for _ in $(seq $((runs * 4))); do
  (cd "$work/pages" && wall_us "$exe" Orvanti -) >>"$work/batch.orvanti"
  (cd "$work/pages" && wall_us "$batch_floor" Orvanti floor.tsv "$export_size") >>"$work/batch.floor"
  wall_us "$exe" --version >>"$work/batch.version"
done

start_o=$(median <"$work/start.orvanti")
start_p=$(median <"$work/start.plain")
rep_o=$(col "$work/repaint.orvanti" 1)
rep_p=$(col "$work/repaint.plain" 1)
mem_o=$(col "$work/repaint.orvanti" 2)
mem_p=$(col "$work/repaint.plain" 2)
idle_o=$(col "$work/repaint.orvanti" 3)
batch_o=$(median <"$work/batch.orvanti")
batch_f=$(median <"$work/batch.floor")
batch_v=$(median <"$work/batch.version")

echo "medians of $runs runs ($((runs * 4)) for the batch), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-34s %12s %12s %7s\n' "figure" "orvanti" "floor" "ratio"
printf '%-34s %12s %12s %7s\n' "start to first picture, CPU us" "$start_o" "$start_p" "$(ratio "$start_o" "$start_p")"
printf '%-34s %12s %12s %7s\n' "repaint at 3800x2000, CPU us" "$rep_o" "$rep_p" "$(ratio "$rep_o" "$rep_p")"
printf '%-34s %12s %12s %7s\n' "peak memory at 3800x2000, kB" "$mem_o" "$mem_p" "$(ratio "$mem_o" "$mem_p")"
printf '%-34s %12s\n' "idle window, CPU us in 3 s" "$idle_o"
printf '%-34s %12s %12s %7s\n' "batch run, wall us" "$batch_o" "$batch_f" "$(ratio "$batch_o" "$batch_f")"
printf '%-34s %12s %12s %7s\n' "orvanti --version, wall us" "$batch_v" "$batch_f" "$(ratio "$batch_v" "$batch_f")"

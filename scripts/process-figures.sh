# shellcheck shell=bash
# The figures the measuring scripts read from whole processes and the statistics they print.
# Sourced, it gives:
#   cpu_us PID              the CPU time of every thread of the process so far, in microseconds
#                           (/proc/PID/task/*/schedstat)
#   wait_cpu_idle PID GAP   waits until the process has used no CPU time for GAP seconds and
#                           prints its CPU time then
#   median                  the median of the numbers on standard input, one a line
#   col FILE N              the median of column N of FILE
#   ratio A B               A / B with two decimals ("-" when B is 0)

cpu_us() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d\n", ns / 1000}'
}

wait_cpu_idle() {
  local pid=$1 gap=$2 last now
  last=$(cpu_us "$pid")
  while true; do
    sleep "$gap"
    now=$(cpu_us "$pid")
    [ "$now" -eq "$last" ] && break
    last=$now
  done
  echo "$now"
}

median() {
  sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

col() { awk -v c="$2" '{print $c}' "$1" | median; }

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'
}

# shellcheck shell=bash
# The one way the scripts and tests get a virtual X server. Sourced, it gives two functions:
#   start_virtual_display WORK_FOLDER GEOMETRY NAME
# starts Xvfb on a display number that no server uses (Xvfb picks it and writes it to fd 3), waits
# for it, and sets xvfb_pid and display (":N"). On failure (no Xvfb, or it did not start) it
# prints why, prefixed with NAME, and exits with status 1.
#   stop_virtual_display
# ends that server and waits for it; nothing when none runs. Call it from the script's clean-up
# (its EXIT trap), so that the server goes however the script ends.
xvfb_pid=""
display=""

start_virtual_display() {
  local work=$1 geometry=$2 name=$3
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "$name: Xvfb is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
  # -noreset: by default the server starts over each time its last client goes, and a program
  # starting meanwhile finds no display (one window after another, as the measurement runs them).
  Xvfb -displayfd 3 -noreset -screen 0 "$geometry" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "$name: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  display=":$(tr -d '[:space:]' <"$work/display")"
}

stop_virtual_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

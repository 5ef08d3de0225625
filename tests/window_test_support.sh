# shellcheck shell=bash
# The set-up that the window test scripts share. Sourced after the script has set test_name (the
# name its messages start with). It gives:
#   require_tools TOOL...
# ends the script with status 1 naming the first tool that is missing (scripts/install-deps.sh
# installs them), so that a window test never passes unseen.
#   wait_until TRIES COMMAND [ARGUMENT...]
# runs the command every tenth of a second until it succeeds; false after TRIES tries.
#   stop_faketime_child PID
# ends a program that faketime (process PID) runs as its child: the child goes first, so that
# faketime reaps it and ends; then faketime is waited for. Nothing when PID is empty or gone.
#   grab_settled WINDOW FILE.png [TRIES]
# screenshots the window until two grabs in a row are the same picture (the window has finished
# drawing), into FILE.png; false when it did not settle within TRIES grabs (default 50).
#   start_display WORK_FOLDER GEOMETRY
# starts a virtual X server of the script's own (scripts/virtual-display.sh, whose
# stop_virtual_display ends it: call that from the script's clean-up) and exports its DISPLAY, with
# WAYLAND_DISPLAY and QT_QPA_PLATFORM unset so that the program under test shows its windows there.
#   program_window PID [TRIES]
# waits for the first visible X window of process PID and prints its id; false when the process
# has ended or after TRIES tries a tenth of a second apart (default 300).

# shellcheck source=../scripts/virtual-display.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual-display.sh"

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$test_name: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 1
    fi
  done
}

wait_until() {
  local tries=$1
  shift
  local _
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# True while process $1 runs.
running() { kill -0 "$1" 2>/dev/null; }
# True once process $1 has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

stop_faketime_child() {
  local pid=$1
  [ -n "$pid" ] || return 0
  if running "$pid"; then
    pkill -TERM -P "$pid" 2>/dev/null || true
    wait_until 50 ended "$pid" || kill "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
}

grab_settled() {
  local window=$1 file=$2 tries=${3:-50} previous="" current _
  for _ in $(seq "$tries"); do
    import -window "$window" "$file" 2>/dev/null || return 1
    # The pixels only: the file's own header changes with every grab.
    current=$(convert "$file" -depth 8 rgb:- | md5sum)
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.1
  done
  return 1
}

start_display() {
  start_virtual_display "$1" "$2" "$test_name"
  export DISPLAY=$display
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

program_window() {
  local pid=$1 tries=${2:-300} found _
  for _ in $(seq "$tries"); do
    running "$pid" || return 1
    found=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

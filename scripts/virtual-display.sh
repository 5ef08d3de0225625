# Sourced by the scripts that need a virtual X server:
#   start_virtual_display WORK_FOLDER GEOMETRY NAME
# starts Xvfb on a free display (Xvfb picks it and writes its number to fd 3), waits for it, and
# sets xvfb_pid and display (":N"). On failure it prints Xvfb's log, prefixed with NAME, and exits.
start_virtual_display() {
  local work=$1 geometry=$2 name=$3
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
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

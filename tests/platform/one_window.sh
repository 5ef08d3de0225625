#!/usr/bin/env bash
# One window per settings file, with real processes as a user starts them: a second start of the
# same settings file shows the running window and ends with status 0; another settings file runs
# side by side; the batch run is not held up; a window that was killed does not stop the next
# start; and a window closing while a batch run saves, again and again, leaves the settings file
# whole with what both saved, and no temporary file.
#
#   one_window.sh linux ORVANTI SAMPLES_DIR
#   run_on_display.sh PREFIX one_window.sh windows ORVANTI_EXE SAMPLES_DIR POST_CLOSE_EXE
#
# Linux runs the window offscreen with a settings folder of its own (XDG_CONFIG_HOME); Windows runs
# Orvanti.exe under Wine, each copy with its Orvanti.ini beside it.
set -euo pipefail

platform=$1
exe=$(realpath "$2")
samples=$(realpath "$3")
post_close=${4:+$(realpath "$4")}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "one_window: $*" >&2
  for log in "$work"/*/window*.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

# A folder with the sample pages (the window on them freezes their date: no fetch) and, on
# Windows, a copy of the program, whose settings file is then beside it.
make_folder() {
  mkdir -p "$work/$1/config"
  cp "$samples"/Orvanti "$samples"/Orvanti*.html "$work/$1/"
  if [ "$platform" = windows ]; then cp "$exe" "$work/$1/Orvanti.exe"; fi
}

settings_of() {
  if [ "$platform" = windows ]; then echo "$work/$1/Orvanti.ini"; else echo "$work/$1/config/orvanti/orvanti.ini"; fi
}

# Runs the program in folder $1 with the arguments after it, in the background; sets $started.
start() {
  local folder=$1 log
  shift
  log=$work/$folder/window${#pids[@]}.log
  if [ "$platform" = windows ]; then
    (cd "$work/$folder" && exec wine ./Orvanti.exe "$@" </dev/null >"$log" 2>&1) &
  else
    (cd "$work/$folder" && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/$folder/config" \
      exec "$exe" "$@" </dev/null >"$log" 2>&1) &
  fi
  started=$!
  pids+=("$started")
}

# Runs the program in folder $1 with the arguments after it and waits for its end; sets $status.
run() {
  local folder=$1
  shift
  status=0
  if [ "$platform" = windows ]; then
    (cd "$work/$folder" && wine ./Orvanti.exe "$@" </dev/null >/dev/null 2>&1) || status=$?
  else
    (cd "$work/$folder" && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/$folder/config" \
      "$exe" "$@" </dev/null >/dev/null 2>&1) || status=$?
  fi
}

# Waits up to 30 s for process $1 to end; sets $status, or fails with $2.
wait_end() {
  for _ in $(seq 300); do
    if ! kill -0 "$1" 2>/dev/null; then
      status=0
      wait "$1" || status=$?
      return
    fi
    sleep 0.1
  done
  fail "$2"
}

# Waits for the window in folder $1 to be up: it wrote its settings, and its loop runs for a moment.
wait_up() {
  local settings
  settings=$(settings_of "$1")
  for _ in $(seq 300); do
    kill -0 "$2" 2>/dev/null || fail "the window in $1 ended at its start"
    if [ -s "$settings" ]; then
      sleep 1
      return
    fi
    sleep 0.1
  done
  fail "the window in $1 wrote no settings file"
}

alive() { kill -0 "$1" 2>/dev/null; }

make_folder a
make_folder b

# A second start of the same settings file: the running window answers, the new process ends.
start a Orvanti
first=$started
wait_up a "$first"
start a Orvanti
wait_end "$started" "a second start of the same settings file kept running"
[ "$status" -eq 0 ] || fail "a second start ended with status $status"
alive "$first" || fail "the first window ended when the second start asked it to show itself"
echo "one_window: a second start showed the running window and ended with status 0"

# Another settings file: a window of its own beside the first.
start b Orvanti
other=$started
wait_up b "$other"
alive "$first" && alive "$other" || fail "two settings files did not run side by side"
echo "one_window: two settings files run side by side"

# The batch run of the same folder and settings while the window runs.
run a Orvanti -
[ "$status" -eq 0 ] || fail "the batch run beside the window ended with status $status"
[ -s "$work/a/Orvanti4.tsv" ] || fail "the batch run beside the window wrote no export"
echo "one_window: the batch run is not held up by the window"

# A killed window leaves nothing that stops the next start.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
start a Orvanti
restarted=$started
wait_up a "$restarted"
sleep 2
alive "$restarted" || fail "a start after a killed window did not keep its window"
start a Orvanti
wait_end "$started" "a second start after the restart kept running"
[ "$status" -eq 0 ] || fail "a second start after the restart ended with status $status"
echo "one_window: a killed window does not stop the next start"

# The window's close (it saves its place) and a batch run (it writes the missing model key) at the
# same moment, round after round: the file keeps what both saved.
close_window() {
  if [ "$platform" = windows ]; then
    (cd "$work/$1" && wine "$post_close" </dev/null >/dev/null 2>&1) || fail "no window to close"
  else
    kill -TERM "$2"
  fi
}
close_window a "$restarted"
wait_end "$restarted" "the window did not close"
kill -TERM "$other" 2>/dev/null || true
settings=$(settings_of a)
for round in 1 2 3 4 5; do
  start a Orvanti
  window=$started
  wait_up a "$window"
  # Both keys away, so that each save has something to add.
  grep -v -e '^Paikka=' -e '^JuoksevaPoikkeama=' "$settings" >"$work/stripped" || true
  cp "$work/stripped" "$settings"
  close_window a "$window" &
  closing=$!
  run a Orvanti -
  wait "$closing"
  wait_end "$window" "the window of round $round did not close"
  [ "$status" -eq 0 ] || fail "the window of round $round ended with status $status"
  grep -q '^Paikka=' "$settings" || fail "round $round lost the window's place: $(cat "$settings")"
  grep -q '^JuoksevaPoikkeama=' "$settings" || fail "round $round lost the batch run's key: $(cat "$settings")"
  [ "$(grep -c '^\[Orvanti\]' "$settings")" -eq 1 ] || fail "round $round mixed two saves: $(cat "$settings")"
done
leftovers=$(find "$work/a" -name '*.tmp' | head -n 5)
[ -z "$leftovers" ] || fail "temporary files were left: $leftovers"
echo "one_window: five rounds of a close and a batch run saving at once kept both saves"
echo "one_window: passed"

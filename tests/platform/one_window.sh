#!/usr/bin/env bash
# One window per settings file, with real processes as a user starts them: a second start of the
# same settings file shows the running window and ends with status 0; another settings file runs
# side by side; the batch run is not held up; a window that was killed does not stop the next
# start; and a window closing while a batch run saves, again and again, leaves the settings file
# whole with what both saved, and no temporary file. A window that does not answer (its process
# stopped) makes every further start say so in one line and fail, never hang. On Linux also: a
# program that connects to the door and sends nothing holds up no start; a lock folder that is not
# private (a link, open to all, a file) is passed over with one line, and still one window only;
# and lock files do not pile up.
#
#   one_window.sh linux ORVANTI SAMPLES_DIR
#   run_on_display.sh PREFIX one_window.sh windows ORVANTI_EXE SAMPLES_DIR POST_CLOSE_EXE
#
# Linux runs the window offscreen with a settings folder of its own (XDG_CONFIG_HOME) and, for the
# locks, runtime, temporary and cache folders of its own; Windows runs Orvanti.exe under Wine, each
# copy with its Orvanti.ini beside it.
set -euo pipefail
test_name=one_window
. "$(dirname "$0")/../window_test_support.sh"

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
  mkdir -p "$work/$1/config" "$work/$1/tmp"
  mkdir -m 700 "$work/$1/runtime"
  echo "$work/$1/runtime" >"$work/$1/lockdir"
  cp "$samples"/Orvanti "$samples"/Orvanti*.html "$work/$1/"
  if [ "$platform" = windows ]; then cp "$exe" "$work/$1/Orvanti.exe"; fi
}

# The environment of a Linux run in folder $1: its own settings, runtime, temporary and cache
# folders; no runtime folder at all when the file no-runtime is there.
linux_env() {
  local f=$work/$1
  if [ -e "$f/no-runtime" ]; then echo "-u XDG_RUNTIME_DIR"; else echo "XDG_RUNTIME_DIR=$f/runtime"; fi
  echo "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${config_home:-$f/config} TMPDIR=$f/tmp XDG_CACHE_HOME=$f/cache"
}

# The Orvanti windows on the display (Windows under Wine).
windows_shown() { xwininfo -root -children 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "Orvanti' | awk '{print $1}' | sort || true; }

settings_of() {
  if [ "$platform" = windows ]; then echo "$work/$1/Orvanti.ini"; else echo "$work/$1/config/orvanti/orvanti.ini"; fi
}

# Runs the program in folder $1 with the arguments after it, in the background; sets $started.
start() {
  local folder=$1 log
  shift
  log=$work/$folder/window${#pids[@]}.log
  # What was there before the start, so that wait_up sees what this start made.
  touch "$work/$folder/started"
  if [ "$platform" = windows ]; then
    windows_shown >"$work/$folder/shown-before"
    (cd "$work/$folder" && exec wine ./Orvanti.exe "$@" </dev/null >"$log" 2>&1) &
  else
    # shellcheck disable=SC2046
    (cd "$work/$folder" && exec env $(linux_env "$folder") "$exe" "$@" </dev/null >"$log" 2>&1) &
  fi
  started=$!
  pids+=("$started")
}

# Runs the program in folder $1 with the arguments after it and waits for its end, at most 30 s;
# sets $status (124 when it did not end) and $errors (its error output).
run() {
  local folder=$1
  shift
  status=0
  if [ "$platform" = windows ]; then
    (cd "$work/$folder" && timeout -k 5 30 wine ./Orvanti.exe "$@" </dev/null >/dev/null 2>"$work/errors") ||
      status=$?
  else
    # shellcheck disable=SC2046
    (cd "$work/$folder" && timeout -k 5 30 env $(linux_env "$folder") "$exe" "$@" </dev/null >/dev/null \
      2>"$work/errors") || status=$?
  fi
  errors=$(cat "$work/errors")
}

# Waits up to 30 s for process $1 to end; sets $status, or fails with $2.
wait_end() {
  wait_until 300 ended "$1" || fail "$2"
  status=0
  wait "$1" || status=$?
}

# Waits for the window in folder $1, process $2, to be up: its door is open (Linux: the socket is
# there, made after the start; Windows: its window is on the display). The Windows door is a
# property of the window, which only a Windows program can read, not a pipe or file a script could
# see; it is set as soon as the window has been made and shown. A later start that came in between
# would find no door and keep a second window, which the checks below report, never pass.
wait_up() {
  local lockdir
  lockdir=$(cat "$work/$1/lockdir")
  for _ in $(seq 300); do
    kill -0 "$2" 2>/dev/null || fail "the window in $1 ended at its start"
    if [ "$platform" = windows ]; then
      [ -n "$(windows_shown | comm -13 "$work/$1/shown-before" -)" ] && return
    else
      [ -n "$(find "$lockdir" -maxdepth 1 -type s -name '*.door' -newer "$work/$1/started" 2>/dev/null)" ] && return
    fi
    sleep 0.1
  done
  fail "the window in $1 opened no door"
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

# The window stopped (as by a debugger or a frozen desktop): its door still takes connections but
# nothing answers. Every further start says so in one line and fails, and none hangs.
kill -STOP "$first"
for attempt in 1 2 3; do
  run a Orvanti
  [ "$status" -ne 124 ] || fail "start $attempt beside a stopped window hung"
  [ "$status" -ne 0 ] || fail "start $attempt beside a stopped window ended with status 0"
  [ "$(grep -c . <<<"$errors")" -eq 1 ] || fail "start $attempt beside a stopped window said: $errors"
  grep -q '^orvanti: an Orvanti window already runs with the settings file .* but did not answer' <<<"$errors" ||
    fail "start $attempt beside a stopped window said: $errors"
done
kill -CONT "$first"
run a Orvanti
[ "$status" -eq 0 ] || fail "a start after the window went on ended with status $status: $errors"
echo "one_window: starts beside a stopped window said so and ended with status 1, three times"

if [ "$platform" = linux ]; then
  # A program of the user that connects to the door and sends nothing: the window still answers.
  door=$(find "$work/a/runtime" -maxdepth 1 -type s -name '*.door')
  python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
open(sys.argv[2], "w").close()
time.sleep(60)
' "$door" "$work/silent-connected" &
silent=$!
pids+=("$silent")
wait_until 100 test -e "$work/silent-connected" || fail "the silent caller did not connect"
run a Orvanti
alive "$silent" || fail "the silent caller was not connected through the start"
[ "$status" -eq 0 ] || fail "a start beside a silent caller of the door ended with status $status: $errors"
kill "$silent"
echo "one_window: a caller of the door that sends nothing holds up no start"
fi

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

if [ "$platform" = linux ]; then
  # Lock files do not pile up: starts and batch runs with ever new settings files leave none once
  # they have ended.
  for n in 1 2 3; do
    config_home=$work/a/config-$n start a Orvanti
    window=$started
    config_home=$work/a/config-$n wait_up a "$window"
    config_home=$work/a/config-$n run a Orvanti
    [ "$status" -eq 0 ] || fail "a second start with settings $n ended with status $status: $errors"
    kill -TERM "$window"
    wait_end "$window" "the window with settings $n did not close"
  done
  for n in $(seq 4 12); do
    config_home=$work/a/config-$n run a Orvanti -
    [ "$status" -eq 0 ] || fail "the batch run with settings $n ended with status $status: $errors"
  done
  left=$(find "$work/a/runtime" -mindepth 1 | head -n 20)
  [ -z "$left" ] || fail "the lock folder kept after the last program had ended: $left"
  echo "one_window: twelve settings files left no lock file"

  # A lock folder that is not private is never used: with no runtime folder the shared one in the
  # temporary folder is tried, and when that is a link, open to all or a file, the private one in
  # the cache folder is used instead, with one line on the error output. Still one window only.
  for unsafe in link open-to-all file; do
    make_folder "$unsafe"
    touch "$work/$unsafe/no-runtime"
    shared=$work/$unsafe/tmp/orvanti-$(id -u)
    case $unsafe in
      link) mkdir -m 700 "$work/$unsafe/elsewhere" && ln -s "$work/$unsafe/elsewhere" "$shared" ;;
      open-to-all) mkdir -m 777 "$shared" && chmod 777 "$shared" ;;
      file) touch "$shared" ;;
    esac
    echo "$work/$unsafe/cache/orvanti" >"$work/$unsafe/lockdir"
    start "$unsafe" Orvanti
    window=$started
    wait_up "$unsafe" "$window"
    run "$unsafe" Orvanti
    [ "$status" -eq 0 ] || fail "a second start beside a lock folder that is $unsafe ended with status $status: $errors"
    [ "$(grep -c . <<<"$errors")" -eq 1 ] || fail "a start beside a lock folder that is $unsafe said: $errors"
    grep -q "^orvanti: not safe for the locks: $shared (.*); they are kept in $work/$unsafe/cache/orvanti\$" \
      <<<"$errors" || fail "a start beside a lock folder that is $unsafe said: $errors"
    alive "$window" || fail "the window beside a lock folder that is $unsafe ended"
    [ "$(stat -c %a "$work/$unsafe/cache/orvanti")" = 700 ] || fail "the lock folder in the cache is not private"
    if [ -d "$shared" ]; then
      [ -z "$(find "$shared" -mindepth 1 | head -n 1)" ] || fail "something was put into the $unsafe lock folder"
    fi
    kill -TERM "$window"
    wait_end "$window" "the window beside a lock folder that is $unsafe did not close"
  done
  echo "one_window: unsafe lock folders were passed over with one line, one window only"
fi
echo "one_window: passed"

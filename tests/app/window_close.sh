#!/usr/bin/env bash
# The real program closed as a user closes it, on a virtual X server with real key presses and
# clicks: by the popup menu's "Sulje", which asks nothing; and by Alt+F4, which asks "Suljetaan
# ohjelma." first: answered with Cancel the window stays and answers the next Alt+F4 again,
# answered with OK the program ends. Each close ends the program with status 0 and saves the
# window's place, where the test moved it, in the settings file.
#
#   window_close.sh ORVANTI SAMPLES_DIR
set -euo pipefail

exe=$(realpath "$1")
samples=$(realpath "$2")
test_name=window_close
# shellcheck source=../window_test_support.sh
. "$(dirname "$0")/../window_test_support.sh"
require_tools Xvfb xdotool xprop xwininfo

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

fail() {
  echo "window_close: $*" >&2
  [ -s "$work/orvanti.log" ] && cat "$work/orvanti.log" >&2
  exit 1
}

# A screen large enough that the window's place is stored as it is, not from the right or bottom
# edge.
start_display "$work" 1600x1200x24
# Fontconfig and D-Bus keep their caches for the life of the process: not the program's leaks.
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp

# Checks the condition (a command) every tenth of a second for at most 30 s; fails with the message
# after it.
wait_for() {
  local message=$1
  shift
  wait_until 300 "$@" || fail "$message"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# The program's top-level windows that are on the screen now, the main window left out.
others() {
  xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$window" || true
}
# The override-redirect window of the popup menu (no _NET_WM_PID), while it is open.
menu_window() {
  xwininfo -root -children 2>/dev/null |
    awk '/"Orvanti": \("orvanti" "Orvanti"\)/ { print $1 }' |
    while read -r id; do
      if [ "$id" != "$(printf '0x%x' "$window")" ] && viewable "$id" &&
        xwininfo -id "$id" | grep -q 'Override Redirect State: yes'; then
        echo "$id"
      fi
    done
}
menu_open() { [ -n "$(menu_window)" ]; }
# The question box: a window of the program on top of the main window, titled "Orvanti".
question() {
  local id
  for id in $(others); do
    if xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x' "$window")" &&
      [ "$(xdotool getwindowname "$id")" = Orvanti ]; then
      echo "$id"
      return
    fi
  done
}
question_open() { [ -n "$(question)" ]; }
question_closed() { [ -z "$(question)" ]; }

# Starts the program on a copy of the sample pages with a settings folder of its own, without a
# place in it, and moves its window to $1,$2; sets app_pid and window.
start() {
  rm -rf "$work/pages" "$work/config"
  mkdir -p "$work/pages" "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  cp "$samples"/Orvanti "$samples"/Orvanti*.html "$work/pages/"
  (
    cd "$work/pages"
    export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
    exec "$exe" Orvanti >"$work/orvanti.log" 2>&1
  ) &
  app_pid=$!
  window=$(program_window "$app_pid") || {
    running "$app_pid" || fail "the program ended before its window appeared"
    fail "no window within 30 s"
  }
  xdotool windowmove --sync "$window" "$1" "$2"
  xdotool windowfocus --sync "$window"
}

# Waits for the program's end and checks its status and the place saved in its settings.
check_ended_and_saved() {
  local how=$1 left=$2 top=$3 status=0
  wait_for "the program did not end after $how" ended "$app_pid"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status after $how"
  local settings=$work/config/orvanti/orvanti.ini
  grep -q $'^Paikka='"$left,$top,[0-9]*,[0-9]*"$'\r$' "$settings" ||
    fail "after $how the settings hold no place $left,$top: $(grep '^Paikka=' "$settings" || echo none)"
  echo "window_close: $how ended the program with status 0 and saved the place $left,$top"
}

# The popup menu's "Sulje", its last item: no question, the program ends.
start 40 60
xdotool mousemove --window "$window" 120 150 click 3
wait_for "a right click on the chart opened no menu" menu_open
xdotool key Up Return
check_ended_and_saved '"Sulje" in the popup menu' 40 60

# Alt+F4 answered with Cancel: the window stays and asks again at the next Alt+F4.
start 120 90
xdotool key alt+F4
wait_for "Alt+F4 asked no question" question_open
xdotool windowfocus --sync "$(question)"
xdotool key Escape
wait_for "Cancel left the question open" question_closed
running "$app_pid" || fail "the program ended although the question was answered with Cancel"
viewable "$window" || fail "the window went although the question was answered with Cancel"
xdotool windowfocus --sync "$window"
xdotool key alt+F4
wait_for "after Cancel the window did not ask again at Alt+F4" question_open
echo "window_close: Alt+F4 answered with Cancel kept the program and its window"

# The same question answered with OK (its default button).
xdotool windowfocus --sync "$(question)"
xdotool key Return
check_ended_and_saved "Alt+F4 answered with OK" 120 90
echo "window_close: passed"

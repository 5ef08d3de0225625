#!/usr/bin/env bash
# The program's notification-area icon in a real XEmbed tray (trayer) on a virtual X server: the
# program at 18:20 on 16 December 2025, started before the tray, on a page of that day without
# tomorrow's prices, which its first tick fetches with the built-in command (the stand-in curl
# serving the fixture page that has them, held at its gate until the icon is in the tray). Read
# back from the screen: the icon's pixels (the strip's orange for 13.42 c/kWh, above the middle
# limit, with black letters inside it) and the notice of tomorrow's prices; then a left click
# hiding and showing the window, a right click opening the window's menu, its About box leaving
# the program running, and the icon gone once the program has ended.
#
#   tray_icon.sh ORVANTI FIXTURES STANDIN_CURL_DIR [ICON.png]
# ICON.png, when given, gets the icon in its tray enlarged four times, and ICON-notice.png the
# corner of the screen with the notice, twice (the README's pictures).
# Exit status 0 when every check holds; 1 when one fails or a tool is missing (install-deps.sh
# installs them), so the test never passes unseen.
set -euo pipefail
test_name=tray_icon
. "$(dirname "$0")/../window_test_support.sh"

exe=$1
fixtures=$2
standin=$3
picture=${4:-}
case "$exe" in /*) ;; *) exe=$PWD/$exe ;; esac
case "$standin" in /*) ;; *) standin=$PWD/$standin ;; esac
case "$picture" in /* | "") ;; *) picture=$PWD/$picture ;; esac
require_tools Xvfb trayer faketime import convert xwininfo xdotool setsid
[ -x "$standin/curl" ] || { echo "tray_icon: no stand-in curl in $standin" >&2; exit 1; }

# The strip's colour of 13.42 c/kWh with the limits 20, 12, 5, and the text on it.
strip_colour=FFAA00
text_colour=000000

work=$(mktemp -d)
tray_pid=""
app_pid=""
stop_program() {
  # faketime runs the program as its child: the child is ended, and faketime with it.
  [ -n "$app_pid" ] || return 0
  pkill -TERM -P "$app_pid" 2>/dev/null || true
  wait_until 50 ended "$app_pid" || kill -- "-$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}
cleanup() {
  stop_program
  if [ -n "$tray_pid" ]; then
    kill "$tray_pid" 2>/dev/null || true
    wait "$tray_pid" 2>/dev/null || true
  fi
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

# Hourly pages: today's without tomorrow's prices, and on the stand-in's server the page with
# them, which the built-in fetch command downloads. The download waits at the gate
# ($work/gate) until the script opens it.
sed 's/15\.12\./16.12./' "$fixtures"/today-only/Orvanti.html >"$work/Orvanti.html"
mkdir -p "$work/server" "$work/config/orvanti"
cp "$fixtures"/both/Orvanti.html "$work/server/188_0001.htm"
gate=$work/gate
settings=$work/config/orvanti/orvanti.ini
printf '[Orvanti]\r\nVaakapalkkeja=4\r\nRajaH=20\r\nRajaM=12\r\nRajaL=5\r\n\r\n[Hinnat]\r\nHakukomentoQ=true\r\nHakuaika=14\r\nVartti=0\r\n\r\n[Laskenta]\r\nStaticDate=0\r\nJuoksevaPoikkeama=0\r\n' \
  >"$settings"

start_display "$work" 640x480x24
# Fontconfig and D-Bus keep their caches for the life of the process: not the program's leaks.
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp
unset DBUS_SESSION_BUS_ADDRESS

# faketime preloads its library ahead of the sanitizers' runtime in the test build.
(
  cd "$work"
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
  export PATH=$standin:$PATH FAKE_CURL_PAGES=$work/server FAKE_CURL_GATE=$gate
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
  mkdir -p -m 700 "$work/runtime"
  exec setsid faketime '2025-12-16 18:20:00 +0200' "$exe" >"$work/orvanti.log" 2>&1
) &
app_pid=$!

# The icon is the program's window embedded in the tray: "Orvanti" of class orvanti, under the
# panel. Its line in the tree ends with its size and its place on the screen.
icon_line() {
  xwininfo -root -tree 2>/dev/null | awk '/"panel": \("panel" "trayer"\)/ { inside = 1; next }
    inside && /"Orvanti": \("orvanti" "Orvanti"\)/ { print; exit }'
}
main_window() {
  xwininfo -root -tree 2>/dev/null | awk '/"Orvanti 16\.12\. klo [0-9]+": \("orvanti"/ { print $1; exit }'
}
has_main_window() { [ -n "$(main_window)" ]; }
wait_until 300 has_main_window || true
# The notification area appears after the window: the icon follows it there.
trayer --edge top --align left --widthtype request --height 32 --SetDockType true \
  --transparent false >"$work/trayer.log" 2>&1 &
tray_pid=$!
# The icon and the window are up, or the program has ended.
icon_up_or_ended() { ! running "$app_pid" || { [ -n "$(icon_line)" ] && [ -n "$(main_window)" ]; }; }
wait_until 300 icon_up_or_ended || true
if ! running "$app_pid"; then
  echo "tray_icon: the program ended early:" >&2
  cat "$work/orvanti.log" >&2
  exit 1
fi
line=$(icon_line)
if [ -z "$line" ]; then
  echo "tray_icon: no icon appeared in the tray:" >&2
  xwininfo -root -tree >&2 || true
  cat "$work/orvanti.log" >&2
  exit 1
fi
window=$(main_window)
# "0x40000d "Orvanti": ("orvanti" "Orvanti")  22x30+0+0  +1+1": the size, then the place.
size=$(echo "$line" | awk '{ print $(NF-1) }' | sed 's/+.*//')
place=$(echo "$line" | awk '{ print $NF }')
width=${size%x*}
height=${size#*x}
x=$(echo "$place" | cut -d+ -f2)
y=$(echo "$place" | cut -d+ -f3)
side=$((width < height ? width : height))
echo "icon: ${width}x${height} at $x,$y"

# The fetch is held at the gate: no notice yet, no day announced. Opened now that the icon is in
# the tray, it brings tomorrow's prices: the tray's notice shows by the icon (Qt's own balloon, with
# no notification service on this display), and the day is kept in the settings.
notice() {
  xwininfo -root -tree | awk '/"Orvanti": \("orvanti" "Orvanti"\)/ {
    split($(NF-1), s, /[x+]/); if (s[1] > 2 * s[2] && s[2] > 30) { print; exit } }'
}
has_notice() { [ -n "$(notice)" ]; }
no_notice() { [ -z "$(notice)" ]; }
check "the fetch reaches the gate" wait_until 300 test -e "$gate.reached"
check "no notice before the fetch has ended" no_notice
not_announced() { ! grep -q "HuominenIlmoitettu" "$settings"; }
check "no day announced before the fetch has ended" not_announced
touch "$gate"
check "the notice of tomorrow's prices shows" wait_until 100 has_notice
check "the announced day is kept" grep -q "HuominenIlmoitettu=2025-12-17" "$settings"
if [ -n "$picture" ]; then
  sleep 0.5
  import -window root -crop 260x100+0+0 +repage -filter point -resize 200% "${picture%.png}-notice.png"
fi
# A click on the notice closes it (it covers part of the icon).
balloon=$(notice)
if [ -n "$balloon" ]; then
  bsize=$(echo "$balloon" | awk '{ print $(NF-1) }' | sed 's/+.*//')
  bplace=$(echo "$balloon" | awk '{ print $NF }')
  xdotool mousemove $(($(echo "$bplace" | cut -d+ -f2) + ${bsize%x*} / 2)) \
    $(($(echo "$bplace" | cut -d+ -f3) + ${bsize#*x} / 2)) click 1
  wait_until 50 no_notice || true
fi


# The pixels of the icon's slot, once it has been painted (the picture follows the embedding).
pixels() {
  convert "$work/screen.png" -crop "${width}x${height}+${x}+${y}" +repage txt:- | tail -n +2
}
count() {
  pixels | grep -c "#$1" || true
}
for _ in $(seq 50); do
  import -window root "$work/screen.png"
  [ "$(count $strip_colour)" -ge $((side * side / 2)) ] && break
  sleep 0.2
done
coloured=$(count $strip_colour)
letters=$(count $text_colour)
echo "icon pixels: $coloured of the strip's colour, $letters of the text's"
check "the icon is a square of the strip's colour for 13.42 c/kWh" [ "$coloured" -ge $((side * side / 2)) ]
check "the icon carries its number in black" [ "$letters" -ge $((side / 2)) ]
# The letters lie inside the coloured square: every text pixel has the strip's colour within its row.
bounds=$(pixels | awk -v c="#$strip_colour" -v t="#$text_colour" '{ split($1, p, /[,:]/); colour = $3 }
  colour == c { if (!(p[2] in l) || p[1] < l[p[2]]) l[p[2]] = p[1]; if (p[1] > r[p[2]]) r[p[2]] = p[1] }
  colour == t { tx[++n] = p[1]; ty[n] = p[2] }
  END { bad = 0; for (i = 1; i <= n; ++i) if (!(ty[i] in l) || tx[i] <= l[ty[i]] || tx[i] >= r[ty[i]]) ++bad; print bad }')
check "the text lies inside the square" [ "$bounds" -eq 0 ]
if [ -n "$picture" ]; then
  convert "$work/screen.png" -crop "$((width + 2))x$((height + 2))+$((x - 1))+$((y - 1))" +repage \
    -filter point -resize 400% "$picture"
fi

# A left click on the icon: the window goes if it is the active one, and comes back; the icon
# stays where it is.
state() {
  xwininfo -id "$window" 2>/dev/null | awk '/Map State/ { print $3 }'
}
in_state() { [ "$(state)" = "$1" ]; }
active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$((window))" ]; }
hidden_or_active() { in_state IsUnMapped || active; }
# Two clicks closer together than the double-click time (Qt's 400 ms) are one double click, not
# two clicks: a click comes no sooner than 600 ms after the one before. That is the input itself,
# not a wait for the program, which the checks do by polling for what the click does.
last_click=0
click_icon() {
  local since
  since=$((($(date +%s%N) - last_click) / 1000000))
  if [ "$since" -lt 600 ]; then sleep "$(awk -v ms=$((600 - since)) 'BEGIN { print ms / 1000 }')"; fi
  xdotool mousemove $((x + width / 2)) $((y + height / 2)) click "$1"
  last_click=$(date +%s%N)
}
# The first click either hides the window (it was the active one) or brings it to the front.
click_icon 1
wait_until 50 hidden_or_active || true
if in_state IsViewable; then
  click_icon 1
fi
check "a click on the icon of the active window hides it" wait_until 50 in_state IsUnMapped
click_icon 1
check "the next click brings it back" wait_until 50 in_state IsViewable

# A right click opens the window's popup menu at the pointer, also while the window is hidden;
# the About box chosen there closes without ending the program.
popup() {
  xwininfo -root -tree | awk '/"Orvanti": \("orvanti" "Orvanti"\)/ {
    split($(NF-1), s, /[x+]/); if (s[1] > 100 && s[2] > 100) { print; exit } }'
}
has_popup() { [ -n "$(popup)" ]; }
no_popup() { [ -z "$(popup)" ]; }
# Another popup than the menu: the About box that replaced it.
other_popup() { [ -n "$(popup)" ] && [ "$(popup | awk '{ print $1 }')" != "$menu" ]; }
wait_until 50 active || true
click_icon 1
check "hidden again" wait_until 50 in_state IsUnMapped
click_icon 3
check "a right click opens the menu" wait_until 50 has_popup
menu=$(popup | awk '{ print $1 }')
xdotool key a
check "the menu's About box opens" wait_until 50 other_popup
# The box is on the screen before it has the keyboard: Return goes to it once it has the focus.
about=$(popup | awk '{ print $1 }')
about_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$((about))" ]; }
check "the About box has the keyboard" wait_until 50 about_has_focus
xdotool key Return
check "the About box closes" wait_until 50 no_popup
check "the program goes on with its window hidden" kill -0 "$app_pid"
check "the icon is still there" [ -n "$(icon_line)" ]

# Ended from outside, the program takes its icon away.
stop_program
no_icon() { [ -z "$(icon_line)" ]; }
check "the icon is gone with the program" wait_until 50 no_icon

if [ "$failures" -ne 0 ]; then
  cat "$work/orvanti.log" >&2
  exit 1
fi

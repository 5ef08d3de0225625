#!/usr/bin/env bash
# --help, -h and --version: printed on standard output with exit status 0, without a display, before
# anything else (no settings file is written, no window opens). usage: check-info-options.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for option in --help -h --version; do
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" \
    "$program" "$option" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "$option: exit status $status; $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$option wrote on standard error: $(cat "$work/err")"
  [ ! -e "$work/config" ] || fail "$option wrote settings"
  if [ "$option" = --version ]; then
    [ "$(cat "$work/out")" = "orvanti $version" ] || fail "--version printed: $(cat "$work/out")"
  else
    # The usage names the window, the batch run, the cheapest window, the close, the data folder,
    # the settings file and the exit statuses.
    for expected in "orvanti BASENAME -|+" "orvanti --cheapest MINUTES BASENAME" "orvanti --close" "--data-dir" \
      "$work/config/orvanti/orvanti.ini" "Exit status" "Orvanti1.html"; do
      grep -qF -- "$expected" "$work/out" || fail "$option: the usage lacks '$expected'"
    done
  fi
done

# With a display the option is still taken first (it used to open the window as a base name).
# An argument starting with "--" that is no option: the usage on standard error and status 2, with
# a display too (no window opens), and nothing written or fetched.
for args in "--bogus" "--cheapest=180" "Orvanti --bogus" "--bogus -" "--data-dir --bogus"; do
  status=0
  # shellcheck disable=SC2086 # the words of each case are its arguments
  (cd "$work" && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
    timeout 20 env PATH=/nonexistent "$program" $args >"$work/out" 2>"$work/err") || status=$?
  [ "$status" -eq 2 ] || fail "$args: exit status $status, not 2"
  [ ! -s "$work/out" ] || fail "$args wrote on standard output: $(cat "$work/out")"
  grep -qF "unknown option" "$work/err" || fail "$args: no line naming the option: $(cat "$work/err")"
  grep -qF "Usage: orvanti" "$work/err" || fail "$args: no usage on standard error"
  [ ! -e "$work/config" ] || fail "$args wrote settings"
done

# --close takes nothing after it: a stray word is named, with status 1.
for args in "--close Orvanti" "--close --close"; do
  status=0
  # shellcheck disable=SC2086 # the words of each case are its arguments
  (cd "$work" && XDG_CONFIG_HOME="$work/config" timeout 20 "$program" $args >"$work/out" 2>"$work/err") ||
    status=$?
  [ "$status" -eq 1 ] || fail "$args: exit status $status, not 1"
  grep -qF -- "--close takes no arguments, not \"${args#--close }\"" "$work/err" ||
    fail "$args: no line naming the stray argument: $(cat "$work/err")"
  [ ! -e "$work/config" ] || fail "$args wrote settings"
done

status=0
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" timeout 20 "$program" --help >"$work/out" 2>&1 ||
  status=$?
[ "$status" -eq 0 ] || fail "--help with a display: exit status $status"
grep -qF "Usage: orvanti" "$work/out" || fail "--help with a display printed no usage"
echo "ok"

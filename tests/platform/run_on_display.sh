#!/usr/bin/env bash
# Runs a command with a virtual X server of its own (DISPLAY) and a Wine prefix whose server is
# started before and ended after it, for the Windows programs that open windows. Such a prefix is
# not the one of the other tests: Wine's desktop process binds to the display of the program that
# starts it and outlives it, so a prefix can serve one display at a time, and a desktop left on an
# ended display would hold up every later program of the prefix. Exit status: the command's; 1
# when Xvfb or Wine is missing (scripts/install-deps.sh installs them), so a window test never
# passes unseen.
#
#   run_on_display.sh PREFIX COMMAND [ARGUMENT...]
#   run_on_display.sh PREFIX wine program.exe --gtest_filter=...
set -euo pipefail
. "$(dirname "$0")/../../scripts/virtual-display.sh"

prefix=$1
shift

for tool in Xvfb wine wineserver; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run_on_display: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
work=$(mktemp -d)
cleanup() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display "$work" 1024x768x24 run_on_display
export DISPLAY=$display

# The server with its input and output on /dev/null: a server started by a program whose output
# is a pipe would hold the pipe open. The first start of a new prefix creates it.
mkdir -p "$WINEPREFIX"
wineserver -k </dev/null >/dev/null 2>&1 || true
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

status=0
"$@" || status=$?
exit "$status"

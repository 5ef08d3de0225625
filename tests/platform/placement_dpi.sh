#!/usr/bin/env bash
# The Win32 window's placement at 96, 144 and 192 dots per inch (Wine's LogPixels): at each the
# placement test of test_win32window runs, saving the window's place from every state and opening
# it again, and opening what was saved at the resolution before. Runs inside run_on_display.sh,
# which gives it DISPLAY and a Wine prefix of its own.
#
#   run_on_display.sh PREFIX placement_dpi.sh TEST_WIN32WINDOW_EXE
set -euo pipefail
test_name=placement_dpi
. "$(dirname "$0")/../window_test_support.sh"

exe=$1
: "${DISPLAY:?placement_dpi: run it through run_on_display.sh}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for dpi in 96 144 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  if ! ORVANTI_PLACEMENT_DIR=$work wine "$exe" --gtest_filter='Win32Placement.*' \
    </dev/null >"$work/test-$dpi.log" 2>&1; then
    cat "$work/test-$dpi.log" >&2
    echo "$test_name: the placement at $dpi dpi is wrong" >&2
    exit 1
  fi
  # The test names its file after the resolution it saw: one of another name means the setting
  # did not reach the program, and the resolutions were not told apart.
  if [ ! -s "$work/placement-$dpi.ini" ]; then
    echo "$test_name: the test saw no screen of $dpi dpi (it wrote $(cd "$work" && echo placement-*.ini))" >&2
    exit 1
  fi
  echo "$test_name: $dpi dpi: $(tr -d '\r' <"$work/placement-$dpi.ini" | grep -c '^Paikka=') placements saved and opened again"
done
echo "$test_name: passed"

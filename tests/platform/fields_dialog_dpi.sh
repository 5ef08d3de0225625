#!/usr/bin/env bash
# The Win32 dialog of labelled fields at 96, 144 and 192 dots per inch (Wine's LogPixels): at each
# the layout test of test_win32window runs, writing the dialog's layout; above 96 it compares the
# layout with the 96-dpi one (client size, every control's place and size and the font's height
# scaled by the resolution, within two pixels). Runs inside run_on_display.sh, which gives it
# DISPLAY and a Wine prefix of its own.
#
#   run_on_display.sh PREFIX fields_dialog_dpi.sh TEST_WIN32WINDOW_EXE
set -euo pipefail
test_name=fields_dialog_dpi
. "$(dirname "$0")/../window_test_support.sh"

exe=$1
: "${DISPLAY:?fields_dialog_dpi: run it through run_on_display.sh}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for dpi in 96 144 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  if ! ORVANTI_DIALOG_LAYOUT_DIR=$work wine "$exe" --gtest_filter='Win32FieldsDialog.IsLaidOut*' \
    </dev/null >"$work/test-$dpi.log" 2>&1; then
    cat "$work/test-$dpi.log" >&2
    echo "$test_name: the dialog's layout at $dpi dpi is wrong" >&2
    exit 1
  fi
  # The test names its file after the resolution it saw: one of another name means the setting
  # did not reach the program, and nothing was compared.
  if [ ! -s "$work/layout-$dpi.txt" ]; then
    echo "$test_name: the test saw no screen of $dpi dpi (it wrote $(cd "$work" && echo layout-*.txt))" >&2
    exit 1
  fi
  echo "$test_name: $dpi dpi: client and font $(head -n 1 "$work/layout-$dpi.txt" | cut -d' ' -f2-)"
done
echo "$test_name: passed"

#!/usr/bin/env bash
# Orvanti.exe with names beyond the ANSI code page, under Wine: the program in a folder named
# "Jyväskylä-äö-Ωmega", page files whose base name holds an emoji. The batch reads the pages, writes
# the export (byte for byte the one of plain names) and keeps its settings beside the program; its
# messages reach a console right whatever the console's code page (850, 437).
#
#   check_text_beyond_ansi.sh EXE SAMPLES_DIR WORK_DIR
# WINEPREFIX (and the rest of Wine's environment) come from the caller. Exit status 1 when Wine or
# script(1) is missing (scripts/install-deps.sh installs them), so the test never passes unseen.
set -euo pipefail

exe=$1
samples=$2
work=$3

for tool in wine script; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check_text_beyond_ansi: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok      $what"
  else
    echo "FAILED  $what"
    failures=$((failures + 1))
  fi
}

rm -rf "$work"
folder="$work/Jyväskylä-äö-Ωmega"
plain="$work/plain"
mkdir -p "$folder" "$plain"
base='hinnat⚡'
cp "$exe" "$folder/Orvanti.exe"
cp "$exe" "$plain/Orvanti.exe"
for n in 1 2 3 4; do
  cp "$samples/Orvanti$n.html" "$folder/$base$n.html"
  cp "$samples/Orvanti$n.html" "$plain/Orvanti$n.html"
done
# A file named like the base name: the batch reads the pages on disk and fetches nothing.
: >"$folder/$base"
: >"$plain/Orvanti"

status=0
(cd "$folder" && wine Orvanti.exe "$base" - </dev/null >"$work/out.txt" 2>&1) || status=$?
(cd "$plain" && wine Orvanti.exe Orvanti - </dev/null >/dev/null 2>&1) || true
check "batch in the folder ends with 0 ($status: $(cat "$work/out.txt"))" test "$status" -eq 0
check "export written under the emoji name" test -s "$folder/${base}4.tsv"
check "export equals the one of plain names" cmp -s "$folder/${base}4.tsv" "$plain/Orvanti4.tsv"
check "settings file beside the program" grep -q "JuoksevaPoikkeama=0" "$folder/Orvanti.ini"
check "no other file made" test "$(ls "$folder" | wc -l)" -eq 8

# A console on a pseudo-terminal, its code page set first; the message names the missing pages.
# Wine shows the console's wide characters in the terminal's UTF-8.
export LC_ALL=C.UTF-8
for codePage in 850 437; do
  # A wide terminal, so the line is not wrapped.
  (cd "$folder" && script -qec "stty cols 250; wine cmd /c \"chcp $codePage >nul & Orvanti.exe puuttuu⚡ -\"" \
    /dev/null </dev/null >"$work/console-$codePage.txt" 2>&1) || true
  # Wine's console may move the cursor between the words: only the escapes are taken out.
  sed -E 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/console-$codePage.txt" >"$work/console-$codePage.plain"
  check "console on code page $codePage shows the name" \
    grep -q "puuttuu⚡1.html .. puuttuu⚡4.html" "$work/console-$codePage.plain"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi

#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, then the validators of the desktop: the desktop entry
# (desktop-file-validate), the AppStream description (appstreamcli, offline) and the manual page
# rendered with every warning on. usage: check-installed-files.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

entry=$prefix/share/applications/orvanti.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate"
# A Finnish user finds it by these words; the window is matched to the entry by its class.
for keyword in sähkö pörssisähkö spot hinta; do
  grep -q "^Keywords\[fi\]=.*\b$keyword;" "$entry" || fail "no Finnish keyword $keyword"
done
grep -qx "StartupWMClass=Orvanti" "$entry" || fail "no StartupWMClass"
grep -qx "Exec=\"$prefix/bin/orvanti\" --data-dir" "$entry" || fail "Exec does not name the installed program"

metainfo=$(find "$prefix/share/metainfo" -name '*.metainfo.xml')
[ -n "$metainfo" ] || fail "no AppStream metadata"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
for expected in '<project_license>MIT</project_license>' '<launchable type="desktop-id">orvanti.desktop</launchable>' \
  '<summary xml:lang="fi">' '<p xml:lang="fi">' '<screenshot type="default">'; do
  grep -qF "$expected" "$metainfo" || fail "the metadata lacks $expected"
done

page=$prefix/share/man/man1/orvanti.1
[ -f "$page" ] || fail "no manual page"
warnings=$(groff -ww -z -man "$page" 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man: $warnings"
for section in NAME SYNOPSIS OPTIONS "BATCH RUN" FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
  grep -q "^\.SH \"\?$section\"\?$" "$page" || fail "the manual page lacks $section"
done

[ -f "$prefix/share/doc/orvanti/copyright" ] || fail "no licence"
cmp -s "$prefix/share/doc/orvanti/copyright" "$(dirname "$0")/../../LICENSE" || fail "the licence differs"
echo "ok"

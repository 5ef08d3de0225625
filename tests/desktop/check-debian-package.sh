#!/usr/bin/env bash
# The Debian package: built with CPack from this build, its files and dependencies read with
# dpkg-deb, then unpacked with dpkg -x (never installed) and the batch run from there on the sample
# pages, which must give the export of the program of this build.
# usage: check-debian-package.sh BUILD_DIR VERSION SAMPLES_DIR PROGRAM
set -euo pipefail
build=$1
version=$2
samples=$3
program=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  fail "cpack"
}
deb=$work/package/orvanti_${version}_amd64.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/package")"

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/orvanti ./usr/share/applications/orvanti.desktop \
  ./usr/share/icons/hicolor/scalable/apps/orvanti.svg ./usr/share/man/man1/orvanti.1 \
  ./usr/share/doc/orvanti/copyright; do
  grep -qx -- "$path" "$work/contents" || fail "the package lacks $path"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' "$work/contents" || fail "the package lacks the metadata"

[ "$(dpkg-deb -f "$deb" Package)" = orvanti ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
# Worked out from the program by the package tools, plus the programs it runs.
for dependency in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 curl xdg-utils; do
  echo "$depends" | tr ',' '\n' | grep -q "^ *$dependency\b" || fail "Depends lacks $dependency: $depends"
done

dpkg -x "$deb" "$work/root"
grep -qx "Exec=\"/usr/bin/orvanti\" --data-dir" "$work/root/usr/share/applications/orvanti.desktop" ||
  fail "the packaged desktop entry does not start /usr/bin/orvanti"
[ "$("$work/root/usr/bin/orvanti" --version)" = "orvanti $version" ] || fail "the packaged program's version"

# The batch run of the unpacked program on the samples (the marker file keeps it from fetching).
for run in packaged built; do
  mkdir -p "$work/$run"
  cp "$samples"/Orvanti "$samples"/Orvanti[1-4].html "$work/$run/"
done
(cd "$work/packaged" && XDG_CONFIG_HOME="$work/config" "$work/root/usr/bin/orvanti" Orvanti -) ||
  fail "the packaged batch run failed"
(cd "$work/built" && XDG_CONFIG_HOME="$work/config" "$program" Orvanti -) || fail "the built batch run failed"
[ -s "$work/packaged/Orvanti4.tsv" ] || fail "the packaged batch run wrote no export"
cmp "$work/packaged/Orvanti4.tsv" "$work/built/Orvanti4.tsv" || fail "the exports differ"
echo "ok"

#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Orvanti need.
# Quick when everything is present; uses sudo when not run as root.
# With --fuzz it also installs clang (make fuzz); clang's libFuzzer and sanitizer runtimes, whose
# header the test build uses too, are in the list for every build.
set -euo pipefail

fuzz=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    *)
      echo "usage: $0 [--fuzz]" >&2
      exit 2
      ;;
  esac
done

packages=(
  g++ make cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  curl python3 xdg-utils
  xvfb xauth x11-apps x11-utils xdotool fonts-liberation faketime imagemagick
  # The time zones under which the tests check that the program keeps Finnish time.
  tzdata
  # A notification area on the virtual X server (the tray icon's test).
  trayer
  clang-format
  # libFuzzer's FuzzedDataProvider.h: the test build runs the fuzz targets over their seeds.
  libclang-rt-14-dev
  # The Debian package and the checks of the installed files.
  dpkg-dev file desktop-file-utils appstream groff-base man-db
  # The Windows build: the mingw-w64 cross compiler with POSIX threads (GoogleTest needs
  # std::mutex), GoogleTest's sources to build it for Windows, Wine to run the tests.
  g++-mingw-w64-x86-64-posix googletest wine
  # Orvanti.exe's icon drawn from the SVG and its resources read back (rsvg-convert, icotool and
  # wrestool); the installer (makensis).
  librsvg2-bin icoutils nsis
)
if [ "$fuzz" -eq 1 ]; then
  packages+=(clang)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2

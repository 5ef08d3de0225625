#!/usr/bin/env bash
# The program's 16-pixel icon is drawn for 16 pixels, not a smaller copy of the large one: every
# pixel of the picture is one of the icon's own colours (white, black, and the strip's lime,
# yellow-green, orange and red), wholly opaque. A picture scaled down from the large icon has blends
# of them at every bar's edge.
#
#   check_small_icon.sh PICTURE.png
set -euo pipefail
test_name=check_small_icon
. "$(dirname "$0")/../window_test_support.sh"
require_tools convert

picture=$1
size=$(convert "$picture" -format '%wx%h' info:)
[ "$size" = 16x16 ] || { echo "$test_name: $picture is $size, not 16x16" >&2; exit 1; }
others=$(convert "$picture" -depth 8 txt:- | awk 'NR > 1 { print $3 }' | sort -u |
  grep -vxE '#(FFFFFF|000000|00FF00|DDFF00|FFAA00|FF0000)(FF)?' || true)
if [ -n "$others" ]; then
  echo "$test_name: $picture has pixels of other colours or not wholly opaque:" $others >&2
  exit 1
fi
echo "$test_name: $picture: every pixel one of the icon's colours"

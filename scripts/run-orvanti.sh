#!/usr/bin/env bash
# Starts the monitor from its own data folder, where it keeps its page files.
set -euo pipefail
exe=$(realpath "$1")
shift
data="${XDG_DATA_HOME:-$HOME/.local/share}/orvanti"
mkdir -p "$data"
cd "$data"
exec "$exe" "$@"

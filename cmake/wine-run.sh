#!/bin/sh
# Runs the cross build's Windows programs under Wine, in the prefix that WINEPREFIX names.
#
#   wine-run.sh PROGRAM [ARGUMENT...]  runs PROGRAM, first starting Wine's server when none runs
#   wine-run.sh --server-start         starts a server that stays until --server-stop
#   wine-run.sh --server-stop          ends the server and every program of the prefix
#
# Wine's server and its background services are always started with input and output on
# /dev/null. Started by a program whose output is a pipe (ctest, test discovery, $(...)), they
# would inherit the pipe and hold it open for seconds after the program ended, and the reader
# would wait for them.
set -eu

: "${WINEPREFIX:?WINEPREFIX must name the build's own Wine prefix}"
mkdir -p "$WINEPREFIX"

# The first start of a fresh prefix creates it (several seconds); two starts at once must not
# both try, so the start runs under a lock.
StartServer() {
  persistence=$1
  (
    flock 9
    # Without 9>&- the server and its services would inherit the lock and hold it while they run.
    if wineserver "$persistence" </dev/null >/dev/null 2>&1 9>&-; then
      wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
      # The desktop process and the COM service, which the shell's calls would otherwise start
      # with the caller's output (the same pipe trouble as the server's).
      wine cmd /c start /wait /min cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
      wine net start rpcss </dev/null >/dev/null 2>&1 9>&- || true
    fi
  ) 9>"$WINEPREFIX.lock"
}

case "${1:-}" in
  --server-start)
    # A server left by an earlier run may have a short persistence: replace it.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    StartServer -p
    ;;
  --server-stop)
    wineserver -k </dev/null >/dev/null 2>&1 || true
    ;;
  "")
    echo "usage: $0 PROGRAM [ARGUMENT...] | --server-start | --server-stop" >&2
    exit 2
    ;;
  *)
    # A server started here ends a few seconds after its last program.
    StartServer -p5
    exec wine "$@"
    ;;
esac

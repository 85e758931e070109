#!/usr/bin/env bash
# Runs one Windows program, a test, under Wine in a prefix and on an X display of its own, so that
# tests can run side by side: each has its own data folders, wineserver, windows and keyboard
# focus. The prefix is a copy of $WINEPREFIX when that names a made prefix (tools/wine_env.sh; it
# must be idle, nothing running in it), else a new one. Both go when the program ends.
# Usage: tools/run_in_wine.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
own=$(mktemp -d "${TMPDIR:-/tmp}/vorkaple-test.XXXXXX")
template=${WINEPREFIX:-}
export WINEPREFIX=$own/prefix
display=

cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$display" ]; then
    kill "$display" 2>/dev/null || true
    wait "$display" 2>/dev/null || true
  fi
  rm -rf "$own"
}
trap cleanup EXIT
# A test that CTest ends for its time still leaves nothing behind.
trap 'exit 143' TERM INT HUP

if [ -n "$template" ] && [ -f "$template/system.reg" ]; then
  # Windows' own files, most of the prefix's 700 MB, are only read: linked, not copied. Its INI
  # files are copied, since a program may write them.
  mkdir "$WINEPREFIX"
  tar --create --directory "$template" --exclude=./drive_c/windows . |
    tar --extract --directory "$WINEPREFIX"
  cp -a --link "$template/drive_c/windows" "$WINEPREFIX/drive_c/windows"
  find "$WINEPREFIX/drive_c/windows" -maxdepth 1 -type f -name '*.ini' \
    -exec sh -c 'cp -p "$1" "$1.own" && mv "$1.own" "$1"' sh {} \;
fi

# The X server picks a free display and writes its number once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$own/display" 2>"$own/xvfb.log" &
display=$!
for _ in $(seq 300); do
  if [ -s "$own/display" ]; then break; fi
  if ! kill -0 "$display" 2>/dev/null; then
    cat "$own/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$own/display")
export DISPLAY

source "$here/wine_env.sh"
# In the background, so that a signal ends this script at once and the cleanup ends the program.
wine "$@" &
status=0
wait "$!" || status=$?
exit "$status"

#!/usr/bin/env bash
# Runs Vorkaple beside five stand-in logger stations.
#
# On a display (DISPLAY set) both programs open there and you drive Vorkaple yourself: set the
# number of Monkeys to 5 or less and press Start. Without a display everything runs on a virtual
# one: the Monkeys type for about 30 seconds at "450 Q/h", then the log pane and what every station
# received are printed and a screenshot is saved.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64
          fonts-wine xvfb xauth x11-utils imagemagick python3 hamradio-files)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Please install: ${missing[*]} (as root: apt-get install ${missing[*]})" >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=build/demo
cmake --preset windows -B "$build" -DVORKAPLE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target Vorkaple stationsim vorkaple_demo
vorkaple="$build/app/Vorkaple.exe"
stationsim="$build/stationsim/stationsim.exe"
demo="$build/tools/demo/vorkaple_demo.exe"

# A Wine prefix of its own that is kept between runs, with the settings made in it.
export WINEPREFIX=${VORKAPLE_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/vorkaple/wine}
mkdir -p "$WINEPREFIX"
source tools/wine_env.sh
databases="$WINEPREFIX/drive_c/ProgramData/Tavrolin/databases"
if [ ! -f "$databases/master.scp" ]; then
  mkdir -p "$databases"
  cp /usr/share/hamradio-files/MASTER.SCP "$databases/master.scp"
  echo "Callsign database: $databases/master.scp"
fi
if [ ! -f "$databases/cty.dat" ] && [ -f /usr/share/hamradio-files/cty.dat ]; then
  mkdir -p "$databases"
  cp /usr/share/hamradio-files/cty.dat "$databases/cty.dat"
  echo "Country file: $databases/cty.dat"
fi

out=${VORKAPLE_DEMO_OUT:-$PWD/build/demo-run}
mkdir -p "$out"
record="$out/stations.txt"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  wine "$stationsim" --stations 5 --record "$record" &
  stations=$!
  wine "$vorkaple"
  echo "Vorkaple closed; close the station windows to end the stations."
  wait "$stations" || true
  echo "What every station received: $record"
  exit 0
fi

echo "No display: running on a virtual one."
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  wine "$0" "$1" "$2" "$3" &
  demo=$!
  sleep 28
  import -window root "$4"
  wait "$demo"
' "$demo" "$vorkaple" "$stationsim" "$record" "$out/screenshot.png"
wineserver -w
echo "Screenshot: $out/screenshot.png"
echo "Record of every character and entry: $record"

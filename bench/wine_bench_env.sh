# shellcheck shell=bash
# Sourced from the repository's root by the bench scripts that measure Vorkaple under Wine:
#
#   source bench/wine_bench_env.sh NAME BUILD-DIR TOOL
#
# NAME begins the messages, TOOL is the measuring program. Sets vorkaple, stationsim and database,
# stops when one of the files is missing, and makes a throwaway Wine prefix, which the caller's
# EXIT trap removes with bench_wine_cleanup.
vorkaple=$2/app/Vorkaple.exe
stationsim=$2/stationsim/stationsim.exe
database=${VORKAPLE_MASTER_SCP:-/usr/share/hamradio-files/MASTER.SCP}
for file in "$vorkaple" "$stationsim" "$3" "$database"; do
  [ -f "$file" ] || { echo "$1: $file is missing (build the windows preset)" >&2; exit 1; }
done

unset WINEPREFIX
source tools/wine_env.sh

# Ends the prefix's Wine processes and removes it.
bench_wine_cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}

# Runs a Windows program on a virtual screen, with Wine's fixme lines left out of its errors.
bench_wine_run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" wine "$@" \
    2> >(grep -v -e '^[0-9a-f]*:fixme' -e '^X connection to' >&2)
}

#!/usr/bin/env bash
# Builds both presets and runs every test: the portable core natively under the sanitizers, the
# Windows programs under Wine on a virtual X display, and the release check.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$(mktemp -d)

cmake --preset linux
cmake --build --preset linux -j "$jobs"
ctest --preset linux -j "$jobs" | tee "$logs/native.txt"

# The readers of user-supplied files, fuzzed for about 15 s each; any finding fails the run. A
# fuzzer starts from its seeds in tests/fuzz/corpus/<name without _fuzzer>/ when there are any and
# keeps what it finds in a folder of its own, so the tree stays as it is.
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
for fuzzer in build/fuzz/tests/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer")
  corpus=("$logs/$name-corpus")
  mkdir -p "${corpus[0]}"
  seeds="tests/fuzz/corpus/${name%_fuzzer}"
  if [ -d "$seeds" ]; then corpus+=("$seeds"); fi
  if ! "$fuzzer" -max_total_time=15 -artifact_prefix="$logs/$name-" "${corpus[@]}" \
    >"$logs/$name.txt" 2>&1; then
    tail -n 30 "$logs/$name.txt"
    echo "$name found a failing input: see $logs/$name-*"
    exit 1
  fi
  echo "$name: $(grep -E '^Done [0-9]+ runs' "$logs/$name.txt")"
done

cmake --preset windows
cmake --build --preset windows -j "$jobs"
source tools/wine_env.sh
echo "Wine prefix: $WINEPREFIX"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows | tee "$logs/windows.txt" || status=$?
wineserver -k 2>/dev/null || true

# The release: two builds compared, the zip unpacked, the installer tried in a fresh prefix.
bash tools/check_release.sh | tee "$logs/release.txt" || status=$?

# One closing line for both runs.
awk '/tests passed, [0-9]+ tests failed out of/ {
       total += $NF; failed += $4
     }
     END { printf "%d passed, %d failed\n", total - failed, failed }' "$logs/native.txt" "$logs/windows.txt"
exit "$status"

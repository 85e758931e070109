#!/usr/bin/env bash
# Checks the release as a user gets it:
#  - two builds of this tree in two fresh copies give byte-identical Vorkaple.exe, zip and
#    installer;
#  - the zip unpacks to exactly the listed files, the papers with Windows line ends;
#  - under Wine, in a fresh prefix, the installer installs, the installed programs run, and the
#    uninstaller removes them and leaves the data folder as it was (tests/release).
# Expects the windows preset configured (tools/test_all.sh does that first).
#
# tools/test_all.sh runs the two builds apart, beside its other stages: `--build-only DIR` makes
# them in DIR (an absolute path) and stops; `--built DIR` checks the builds DIR holds, then
# removes it.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-all}
case "$mode" in
  all) work=$(mktemp -d "${TMPDIR:-/tmp}/vorkaple-release.XXXXXX") ;;
  --build-only | --built) work=${2:?"$mode needs a folder"} ;;
  *)
    echo "Usage: $0 [--build-only DIR | --built DIR]" >&2
    exit 2
    ;;
esac
if [ "$mode" != --build-only ]; then trap 'rm -rf "$work"' EXIT; fi

source tools/source_tree.sh
export_source_date_epoch
# Each build compiles every file itself: a compiler cache would hand both the same objects.
export CCACHE_DISABLE=1

# The tree as it is, committed or not, without its builds; the two copies sit at paths of
# different lengths so that a build path leaking into a program shows.
copy_tree() {
  mkdir -p "$1"
  if in_git_checkout; then
    git ls-files -z --cached --others --exclude-standard |
      tar --create --null --files-from=- --ignore-failed-read 2>/dev/null |
      tar --extract --directory "$1"
  else
    tar --create --exclude=./build --exclude=./dist . | tar --extract --directory "$1"
  fi
}
first=$work/a
second=$work/second-tree
for tree in "$first" "$second"; do
  if [ "$mode" != --built ]; then
    copy_tree "$tree"
    bash "$tree/tools/release.sh" >"$tree.log" 2>&1 || { tail -n 40 "$tree.log"; exit 1; }
  fi
  grep '^Release built' "$tree.log"
done
if [ "$mode" = --build-only ]; then exit 0; fi

failed=0
# compare FILE [required]: whether both builds made the same FILE; a difference in a required one
# fails the check.
compare() {
  if cmp --quiet "$first/$1" "$second/$1"; then
    echo "same in both builds: $(basename "$1") $(sha256sum <"$first/$1" | cut -c1-16)"
  else
    echo "differs between the two builds: $1"
    if [ "${2:-}" = required ]; then failed=1; fi
  fi
}
compare build/windows-release/app/Vorkaple.exe required
zip=$(cd "$first" && ls dist/Vorkaple-*-win64.zip)
compare "$zip" required
compare "$(cd "$first" && ls dist/Vorkaple-*-win64-setup.exe)" required
compare build/windows-release/stationsim/stationsim.exe

expected="CHANGELOG.txt LICENSE.txt README.txt Vorkaple.exe stationsim.exe vorkaple-reconcile.exe"
unpacked=$work/unpacked
mkdir "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$first/$zip")
listed=$(cd "$unpacked" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | xargs)
expected=$(printf '%s\n' $expected | LC_ALL=C sort | xargs)
if [ "$listed" != "$expected" ]; then
  echo "The zip holds: $listed; expected: $expected"
  failed=1
fi
for paper in README.txt LICENSE.txt CHANGELOG.txt; do
  if grep -q $'[^\r]$' "$unpacked/$paper" || grep -q '^$' "$unpacked/$paper"; then
    echo "$paper has a line without a Windows line end"
    failed=1
  fi
done
echo "zip contents: $listed"

cmake --build --preset windows -j "$(nproc)" --target release_install_tests >/dev/null
unset WINEPREFIX
source tools/wine_env.sh
export VORKAPLE_SETUP
VORKAPLE_SETUP=$(ls "$first"/dist/Vorkaple-*-win64-setup.exe)
xvfb-run -a -s "-screen 0 1280x1024x24" \
  wine build/windows/tests/release/release_install_tests.exe --gtest_color=no || failed=1
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"

(cd "$first/dist" && for artifact in *.zip *.exe; do
  echo "$artifact $(stat -c %s "$artifact") bytes sha256 $(cut -d' ' -f1 "$artifact.sha256")"
done)
exit "$failed"

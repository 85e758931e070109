#!/usr/bin/env bash
# Builds the release from this tree and leaves what a Windows user downloads in dist/:
# Vorkaple-<version>-win64.zip and Vorkaple-<version>-win64-setup.exe, each with a .sha256 file.
#
# The build is reproducible: the same commit gives the same Vorkaple.exe and zip in any tree.
# Archive times are SOURCE_DATE_EPOCH's: the last commit's when it is not set; a tree without git
# (a downloaded source archive) needs it set.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

source tools/source_tree.sh
export_source_date_epoch
export TZ=UTC LC_ALL=C
umask 022

build=build/windows-release
rm -rf "$build" dist
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release -j "$(nproc)"
(cd "$build" && cpack --config CPackConfig.cmake >/dev/null)

mkdir -p dist
for artifact in "$build"/Vorkaple-*-win64.zip "$build"/Vorkaple-*-win64-setup.exe; do
  mv "$artifact" "$artifact.sha256" dist/
done
(cd dist && ls -l && sha256sum --check --quiet ./*.sha256)
echo "Release built in $(($(date +%s) - started)) s: dist/"

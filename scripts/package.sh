#!/usr/bin/env bash
# Builds the Debian package build/tombolaria_VERSION_ARCH.deb (or into $BUILD_DIR): the program,
# the command-line tool, the menu entry, the icon, the AppStream metadata and the manual pages.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" --target tombolaria tombolaria-cli package-files
cd "$build"
cpack -G DEB >/dev/null
ls "$build"/tombolaria_*.deb

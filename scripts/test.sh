#!/usr/bin/env bash
# Installs what is missing, builds, runs every test with CTest (windows under the offscreen
# platform), builds the Debian package and checks it (scripts/package.sh, scripts/check-package.sh;
# PACKAGE_CHECK=0 leaves it out), then runs each fuzz target of the readers of outside files for a
# short fixed time (scripts/fuzz.sh; FUZZ_SECONDS=0 leaves them out).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"

if [ "${PACKAGE_CHECK:-1}" != 0 ]; then
  bash "$here/scripts/package.sh"
  bash "$here/scripts/check-package.sh"
fi

if [ "${FUZZ_SECONDS:-25}" != 0 ]; then
  bash "$here/scripts/fuzz.sh"
fi

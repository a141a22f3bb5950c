#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in the current folder (or the
# folder given as --pasta PASTA).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" --target tombolaria tombolaria-cli
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Não há tela (DISPLAY vazio). Para rodar numa tela virtual:" >&2
  echo "  xvfb-run -a -s '-screen 0 1920x1080x24' ${BUILD_DIR:-$here/build}/tombolaria $*" >&2
  exit 1
fi
exec "${BUILD_DIR:-$here/build}/tombolaria" "$@"

#!/usr/bin/env bash
# Installs, idempotently, every Debian package the project needs to build, run and test.
# Usable as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6
  libsqlite3-dev sqlite3 libzip-dev zlib1g-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n
  xvfb xauth zbar-tools poppler-utils
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-liberation
  qt6-httpserver-dev qt6-websockets-dev libqrencode-dev chromium
  nginx-light libnginx-mod-nchan
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
  lintian desktop-file-utils appstream librsvg2-bin man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "A instalar: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"

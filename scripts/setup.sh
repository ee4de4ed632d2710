#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine. Idempotent.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ git ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libgcrypt20-dev
  libexpat1-dev zlib1g-dev openssl python3-openpyxl
  g++-mingw-w64-x86-64-posix libgcrypt-mingw-w64-dev libgpg-error-mingw-w64-dev libz-mingw-w64-dev
  wine wine64 xvfb x11-utils xdotool imagemagick xclip
  fonts-wqy-microhei locales opencc
  nsis clang libclang-rt-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

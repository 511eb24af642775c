#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test both targets.
# Idempotent: does nothing (no apt call at all) when every package is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  g++-mingw-w64-i686 binutils-mingw-w64-i686 libz-mingw-w64-dev
  wine wine32:i386 wine64
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libfreetype-dev libcairo2-dev libgif-dev libpng-dev libsndfile1-dev
  fonts-liberation2
  sox espeak-ng sndfile-programs imagemagick
  flite pocketsphinx pocketsphinx-en-us
  xvfb xauth libx11-dev libxtst-dev libxfixes-dev
  clang libclang-rt-14-dev llvm
  valgrind
  qemu-user-static
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

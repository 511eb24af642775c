#!/usr/bin/env bash
# Builds the Windows bench's libraries (SDL2, FreeType, libpng, giflib,
# libsndfile) with the mingw-w64 i686 cross compiler from the Debian source
# packages of the very versions this machine's native bench links, into one
# prefix; zlib comes built from libz-mingw-w64-dev. Nothing is fetched from
# anywhere but the Debian archive apt already trusts.
#
#   scripts/build-windows-libs.sh [PREFIX]    (default: build/win32-libs)
#
# The prefix is keyed by the libraries' versions and this script: run again,
# it does nothing. Every library is static except libsndfile, a DLL, so that
# its LGPL lets a user put another build of it beside the program. Each
# library's licence lands in PREFIX/licenses/. docs/windows-libraries.md
# says what each build switches off and what could not be built as shipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(realpath -m "${1:-$root/build/win32-libs}")
host=i686-w64-mingw32
jobs=${JOBS:-2}

# The source packages, each named by the development package whose version
# the native bench builds against.
sources=(libsdl2:libsdl2-dev freetype:libfreetype-dev libpng1.6:libpng-dev giflib:libgif-dev libsndfile:libsndfile1-dev)

version_of() { dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null; }

key=$( {
  for entry in "${sources[@]}"; do
    version=$(version_of "${entry#*:}") || { echo "build-windows-libs: ${entry#*:} is not installed (run scripts/install-deps.sh)" >&2; exit 1; }
    echo "${entry%%:*}=$version"
  done
  echo "zlib=$(version_of libz-mingw-w64-dev)"
  echo "script=$(sha256sum "$0" | cut -d' ' -f1)"
} )
stamp=$prefix/versions.txt
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
  echo "build-windows-libs: $prefix is up to date"
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# The source entries, in a file of their own beside the machine's sources.
list=/etc/apt/sources.list.d/gauges-deb-src.sources
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
wanted="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
if [ ! -f "$list" ] || [ "$(cat "$list")" != "$wanted" ]; then
  echo "build-windows-libs: adding $list"
  echo "$wanted" | $SUDO tee "$list" >/dev/null
  $SUDO apt-get update -qq
fi

work=$prefix.work
# Libraries of other versions or of another script are built anew; those a
# run cut short left behind are kept.
if [ -f "$stamp" ]; then rm -rf "$prefix" "$work"; fi
mkdir -p "$work/src" "$prefix/licenses"
toolchain=$work/toolchain.cmake
cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER $host-gcc-win32)
set(CMAKE_CXX_COMPILER $host-g++-win32)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$host $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# Unpacks NAME and prints its folder: the version the native bench builds
# against, or, where the archive no longer serves that one's files, the
# newest other version of it the archive offers (said on standard error and
# in PREFIX/sources.txt).
fetch() {
  local name=$1 installed version folder
  installed=$(grep "^$name=" <<<"$key" | cut -d= -f2)
  for version in "$installed" $(apt-cache showsrc --only-source "$name" | sed -n 's/^Version: //p' | sort -V -r -u); do
    rm -rf "$work/src/$name"
    mkdir -p "$work/src/$name"
    if (cd "$work/src/$name" && apt-get source -qq --only-source "$name=$version" >"$work/src/$name.log" 2>&1); then
      [ "$version" = "$installed" ] ||
        echo "build-windows-libs: the archive serves no source of $name $installed; building $version" >&2
      echo "$name $version" >>"$prefix/sources.txt"
      find "$work/src/$name" -mindepth 1 -maxdepth 1 -type d | head -n 1
      return 0
    fi
  done
  echo "build-windows-libs: apt-get source $name failed:" >&2
  cat "$work/src/$name.log" >&2
  return 1
}

# Whether LIBRARY is in the prefix already (a run cut short resumes there).
built() { [ -f "$prefix/.built-$1" ]; }
mark_built() { touch "$prefix/.built-$1"; }

# Configures, builds and installs the CMake project in SOURCE with OPTIONS.
cmake_build() {
  local name=$1 source=$2; shift 2
  echo "build-windows-libs: building $name"
  cmake -S "$source" -B "$work/build-$name" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 || {
      echo "build-windows-libs: $name failed, see $work/$name.log" >&2; tail -n 20 "$work/$name.log" >&2; exit 1; }
}

licence() { mkdir -p "$prefix/licenses/$1"; cp "${@:2}" "$prefix/licenses/$1/"; }

# SDL2: the video, events, audio and timer the live window uses; no test
# library, no game controllers, haptics, sensors or power state.
if ! built SDL2; then
  src=$(fetch libsdl2)
  cmake_build SDL2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  licence SDL2 "$src/LICENSE.txt"
  mark_built SDL2
fi

# libpng on zlib; no tools, tests or shared library.
if ! built libpng; then
  src=$(fetch libpng1.6)
  cmake_build libpng "$src" -DZLIB_LIBRARY=/usr/$host/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/$host/include \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  licence libpng "$src/LICENSE"
  mark_built libpng
fi

# FreeType reads the bench's one TrueType font: no bzip2 or Brotli fonts,
# no PNG glyphs, no shaping. Its gzip reader takes the program's zlib: left
# without one, it compiles in a copy of its own, whose functions clash with
# zlib's at the program's link.
if ! built FreeType; then
  src=$(fetch freetype)
  cmake_build FreeType "$src" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY=/usr/$host/lib/libz.a \
    -DZLIB_INCLUDE_DIR=/usr/$host/include -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  licence FreeType "$src/LICENSE.TXT" "$src/docs/FTL.TXT"
  mark_built FreeType
fi

# libsndfile writes the soundtrack: WAV only, no external codecs; a DLL.
if ! built libsndfile; then
  src=$(fetch libsndfile)
  cmake_build libsndfile "$src" -DBUILD_SHARED_LIBS=ON -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_TESTING=OFF -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DBUILD_REGTEST=OFF \
    -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF -DENABLE_PACKAGE_CONFIG=ON \
    -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc"
  licence libsndfile "$src/COPYING"
  mark_built libsndfile
fi

# giflib has no CMake project: its library's C files into one archive.
if ! built giflib; then
  src=$(fetch giflib)
  echo "build-windows-libs: building giflib"
  mkdir -p "$work/build-giflib" "$prefix/include" "$prefix/lib"
  for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    $host-gcc-win32 -O2 -c "$src/$file.c" -o "$work/build-giflib/$file.o"
  done
  rm -f "$prefix/lib/libgif.a"
  $host-ar rcs "$prefix/lib/libgif.a" "$work/build-giflib"/*.o
  cp "$src/gif_lib.h" "$prefix/include/"
  licence giflib "$src/COPYING"
  mark_built giflib
fi

licence zlib /usr/share/doc/libz-mingw-w64-dev/copyright
# The mingw-w64 runtime (winpthreads among it) the program links statically.
licence mingw-w64 /usr/share/doc/mingw-w64-i686-dev/copyright

rm -rf "$work" "$prefix"/.built-*
echo "$key" >"$stamp"
echo "build-windows-libs: libraries ready in $prefix"

#!/usr/bin/env bash
# Makes dist/gaugebench-win32.zip, the Windows bench with the plug-in
# package beside it (packaging/PackageBenchWin32.cmake): builds the bench's
# libraries from Debian's sources when they are not built yet (several
# minutes the first time; scripts/build-windows-libs.sh), then gaugebench.exe
# and the modules with the win32 preset, and lays out and packs the folder
# dist/gaugebench-win32/. Run as root (or with sudo) on Debian 12, like the
# README's other commands.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh
JOBS=$jobs scripts/build-windows-libs.sh

echo "package-windows-bench: building gaugebench.exe and the plug-ins (build/win32)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs" --target gaugebench qv737_Radio_tan qv737_Radio_grey Vrex_Blue_ADI Vrex_Grey_ADI

cmake -DBENCH=build/win32/bench -DGAUGES=build/win32/gauges -DLIBS=build/win32-libs -DSOURCE="$root" \
  -DOUT=dist/gaugebench-win32 -DZIP=dist/gaugebench-win32.zip -P packaging/PackageBenchWin32.cmake
echo "package-windows-bench: $root/dist/gaugebench-win32.zip (unpacked in $root/dist/gaugebench-win32)"

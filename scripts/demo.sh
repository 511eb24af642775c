#!/usr/bin/env bash
# The README's first command. Builds the four plug-ins and packs them into
# dist/win32/ with their sounds, an example panel configuration and an
# install text; then flies the built-in demo (an ILS approach from 3000 feet
# to touchdown) on the bench, headless, into dist/demo/, flies it once more
# on the panel the packaged panel.cfg lays out (so the example we ship is
# proven to load) and on the example aircraft panel (our gauges among the
# aircraft's own, which the bench skips and names), and prints where the
# preview, the soundtrack and the event log are. Run it again at any time: it builds what changed and
# writes everything anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc)}

scripts/install-deps.sh

echo "demo: building the Linux bench and modules (build/linux)"
cmake --preset linux >/dev/null
# gaugebench brings the native modules and their Sound folder with it.
cmake --build --preset linux -j "$jobs" --target gaugebench

echo "demo: building the Windows plug-ins (build/win32)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs" --target qv737_Radio_tan qv737_Radio_grey Vrex_Blue_ADI Vrex_Grey_ADI

dist=dist/win32
archive=dist/fs98-gauges-win32.zip
cmake -DGAUGES=build/win32/gauges -DSOURCE="$root" -DOUT="$dist" -DZIP="$archive" -P packaging/PackageWin32.cmake
echo "demo: plug-ins ready in $root/$dist"

echo "demo: flying the built-in scenario on the bench"
build/linux/bench/gaugebench run --out dist/demo

echo "demo: flying it on the panel that $dist/panel.cfg lays out"
build/linux/bench/gaugebench run --panel "$dist/panel.cfg" --png-rate 0 --out dist/demo-panel-cfg

aircraft=packaging/example-aircraft/panel/panel.cfg
echo "demo: flying it on the example aircraft panel, $aircraft"
# The bench's notes name the aircraft's own modules, which it skips; they
# are kept apart from its other output to be shown together.
notes=$(mktemp)
trap 'rm -f "$notes"' EXIT
if ! build/linux/bench/gaugebench run --panel "$aircraft" --png-rate 0 --out dist/demo-aircraft-panel 2>"$notes"; then
  cat "$notes" >&2
  exit 1
fi
echo "demo: what the bench skipped on the example aircraft panel:"
grep 'note:' "$notes" | sed 's/^/  /' || echo "  nothing"

cat <<DONE

demo: done.
  plug-ins     $root/$dist (see INSTALL.txt; copy its contents into the simulator's folder)
  archive      $root/$archive
  preview      $root/dist/demo/preview.gif
  soundtrack   $root/dist/demo/soundtrack.wav
  event log    $root/dist/demo/events.csv
  more         $root/dist/demo/contact-sheet.png, $root/dist/demo/frames/
  panel.cfg    $root/dist/demo-panel-cfg/ (the same flight on the packaged panel.cfg's layout)
  aircraft     $root/dist/demo-aircraft-panel/ (the same flight on the example aircraft panel)
DONE

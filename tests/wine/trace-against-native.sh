#!/bin/sh
# The shipped module against the native module of the same gauge and skin:
# both traced (gaugehost trace) through the same flights, the shipped one
# under Wine at one x87 precision a host thread may run with (24, 53 or 64
# bits; every flight in one Wine start), and every trace compared line by
# line with the native one. Every flight that differs is shown by its first
# differing line; any difference fails. Skipped (77): where Wine cannot run
# (wine-run.sh's 77), and where this machine's x87 cannot run the module at
# that precision as a real one would (gaugehost's exit status 3: qemu 7.2
# rounds every loaded double to the precision control).
#
# The flights: the bench's built-in flight, the holds at whole-foot
# thresholds (tests/trace/flights), and a seeded random flight through every
# callout band that clicks every mouse area of the gauge, written by the
# native build's trace_flight_writer.
#
#   trace-against-native.sh WINE_RUN NATIVE_BUILD WINDOWS_GAUGEHOST WINDOWS_GAUGES MODULE LABEL BITS FLIGHTS WORK
wine_run=$1
native_build=$2
windows_gaugehost=$3
windows_gauges=$4
module=$5
label=$6
bits=$7
flights=$8
work=$9
here=$(cd "$(dirname "$0")" && pwd)
compare="$here/../trace/compare-traces.sh"
seed=1998

if [ -z "$wine_run" ]; then
  echo "trace-against-native: no Wine to run the Windows build; skipped"
  exit 77
fi
native_gaugehost="$native_build/gaugehost/gaugehost"
writer="$native_build/tests/trace/trace_flight_writer"
native_gauges="$native_build/gauges"
for needed in "$native_gaugehost" "$writer" "$native_gauges/$module.so" "$native_gauges/Sound"; do
  if [ ! -e "$needed" ]; then
    echo "trace-against-native: the native build lacks $needed; build the linux preset first" \
         "(scripts/test.sh builds it before win32)"
    exit 1
  fi
done

rm -rf "$work" && mkdir -p "$work/flights" "$work/native" "$work/windows" || exit 1
cp "$flights"/*.txt "$work/flights/" || exit 1
"$writer" "$native_gauges/$module.so" "$label" "$seed" "$work/flights/random.txt" || exit 1

native_scenarios="--scenario built-in"
windows_scenarios="--scenario built-in"
stems="built-in"
for flight in "$work"/flights/*.txt; do
  native_scenarios="$native_scenarios --scenario $flight"
  windows_scenarios="$windows_scenarios --scenario Z:$flight"
  stems="$stems $(basename "$flight" .txt)"
done

# Both in their gauges folder, where the modules find their Sound folder.
# shellcheck disable=SC2086 # the option lists split into words
(cd "$native_gauges" && "$native_gaugehost" trace "$module.so" $native_scenarios --out "$work/native") || {
  echo "trace-against-native: the native trace of $module failed"
  exit 1
}
started=$(date +%s)
# shellcheck disable=SC2086
(cd "$windows_gauges" && "$wine_run" "$windows_gaugehost" trace "$module.gau" $windows_scenarios \
  --x87-precision "$bits" --out "Z:$work/windows")
status=$?
[ $status -eq 77 ] && exit 77
if [ $status -eq 3 ]; then
  echo "trace-against-native: this machine could not check $module at $bits-bit x87 precision: its x87 rounds" \
       "every double it loads to that precision, as a real one does not; skipped"
  exit 77
fi
if [ $status -ne 0 ]; then
  echo "trace-against-native: the Windows trace of $module failed (exit status $status)"
  exit 1
fi
echo "trace-against-native: $module traced under Wine in $(( $(date +%s) - started ))s"

differ=0
for stem in $stems; do
  if "$compare" "$work/native/$stem.trace" "$work/windows/$stem-x87-$bits.trace" native "windows x87 $bits" \
       >"$work/difference" 2>&1; then
    echo "same:    $stem"
  else
    differ=1
    echo "DIFFERS: $stem"
    sed 's/^/    /' "$work/difference"
  fi
done
[ $differ -eq 0 ] && exit 0
echo "trace-against-native: the shipped $module does not trace as the native one at x87 precision $bits;" \
     "the traces are in $work"
exit 1

#!/bin/sh
# The Windows bench against the Linux bench on one flight: `gaugebench run`
# natively on the native modules, and `gaugebench.exe run` under Wine on the
# shipped modules, each laid out as the simulator's folder lays them out
# (Gauges\ and Sound\ side by side); then the event logs must hold the same
# rows and the contact sheets agree within 1/255 on average (ImageMagick's
# mean absolute error). Skipped (77) where Wine cannot run.
#
#   bench-against-native.sh WINE_RUN NATIVE_BUILD WINDOWS_BENCH WINDOWS_GAUGES WORK [RUN OPTION]...
wine_run=$1
native_build=$2
windows_bench=$3
windows_gauges=$4
work=$5
shift 5
largest_error=0.00392  # 1/255

if [ -z "$wine_run" ]; then
  echo "bench-against-native: no Wine to run the Windows build; skipped"
  exit 77
fi
native_bench="$native_build/bench/gaugebench"
for needed in "$native_bench" "$native_build/gauges/Sound"; do
  if [ ! -e "$needed" ]; then
    echo "bench-against-native: the native build lacks $needed; build the linux preset first" \
         "(scripts/test.sh builds it before win32)"
    exit 1
  fi
done

# The simulator's layout for each build: the modules in Gauges, the radio
# stack's skins in their folders, and Sound beside Gauges.
rm -rf "$work" && mkdir -p "$work/native-sim" "$work/windows-sim" || exit 1
cp -r "$native_build/gauges" "$work/native-sim/Gauges" && mv "$work/native-sim/Gauges/Sound" "$work/native-sim/" &&
  cp -r "$windows_gauges" "$work/windows-sim/Gauges" && mv "$work/windows-sim/Gauges/Sound" "$work/windows-sim/" || exit 1

"$native_bench" run --quiet --gauges "$work/native-sim/Gauges" --out "$work/native" "$@" >"$work/native.log" 2>&1 || {
  cat "$work/native.log"
  echo "bench-against-native: the native run failed"
  exit 1
}
started=$(date +%s)
windows_options=""
for option in "$@"; do
  case "$option" in
    /*) windows_options="$windows_options Z:$option" ;;
    *) windows_options="$windows_options $option" ;;
  esac
done
# shellcheck disable=SC2086 # the options split into words
"$wine_run" "$windows_bench" run --quiet --gauges "Z:$work/windows-sim/Gauges" --out "Z:$work/windows" $windows_options
status=$?
[ $status -eq 77 ] && exit 77
if [ $status -ne 0 ]; then
  echo "bench-against-native: gaugebench.exe run failed (exit status $status)"
  exit 1
fi
echo "bench-against-native: flown under Wine in $(( $(date +%s) - started ))s"

failed=0
if diff -u "$work/native/events.csv" "$work/windows/events.csv" >"$work/events.diff"; then
  echo "same:    events.csv ($(wc -l <"$work/native/events.csv") rows)"
else
  failed=1
  echo "DIFFERS: events.csv"
  head -n 40 "$work/events.diff" | sed 's/^/    /'
fi
error=$(compare -metric MAE "$work/native/contact-sheet.png" "$work/windows/contact-sheet.png" null: 2>&1 |
        sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p')
if [ -z "$error" ]; then
  failed=1
  echo "DIFFERS: contact-sheet.png (ImageMagick could not compare the two; are their sizes the same?)"
elif awk -v error="$error" -v largest="$largest_error" 'BEGIN { exit !(error <= largest) }'; then
  echo "same:    contact-sheet.png (mean error $error, at most $largest_error)"
else
  failed=1
  echo "DIFFERS: contact-sheet.png (mean error $error, more than $largest_error)"
fi
[ $failed -eq 0 ] && exit 0
echo "bench-against-native: the Windows bench does not fly as the Linux bench; the runs are in $work"
exit 1

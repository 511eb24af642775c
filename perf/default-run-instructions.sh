#!/bin/sh
# The instructions one default `gaugebench run` executes (the built-in
# approach, every output written into a temporary folder), as callgrind
# counts them: a figure that the machine's load does not move, so that two
# builds compare exactly. Written as a result file the figures table reads
# like a Google Benchmark one: one entry NAME whose counter instructions_G
# is the count in billions.
#
#   default-run-instructions.sh VALGRIND GAUGEBENCH NAME RESULT_JSON
#
# The `figures` target runs it on this build's gaugebench; the release it is
# compared with was measured by the same script on that release's build
# (perf/release-default-run-instructions.json says which and how).
set -eu
valgrind=$1
gaugebench=$2
name=$3
result=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/default-run-instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! "$valgrind" --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
     "$gaugebench" run --out "$work/out" --quiet >"$work/valgrind.log" 2>&1; then
  cat "$work/valgrind.log" >&2
  echo "default-run-instructions: $gaugebench run failed under callgrind" >&2
  exit 1
fi
instructions=$(sed -n 's/^summary: \([0-9][0-9]*\)$/\1/p' "$work/callgrind.out")
if [ -z "$instructions" ]; then
  echo "default-run-instructions: callgrind wrote no instruction count" >&2
  exit 1
fi
billions=$(awk -v n="$instructions" 'BEGIN { printf "%.3f", n / 1e9 }')
printf '{\n  "benchmarks": [\n    {"name": "%s", "cpu_time": 0, "time_unit": "ns", "instructions_G": %s}\n  ]\n}\n' \
  "$name" "$billions" >"$result"
echo "default-run-instructions: $name: $instructions instructions"

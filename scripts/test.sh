#!/usr/bin/env bash
# Every test: installs what this machine lacks, builds the native, the
# sanitizer and the Windows targets, and runs CTest on each (the Windows tests
# under Wine). Exits non-zero if anything fails.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh || exit 1
scripts/enable-i386.sh || exit 1

# Each run of the suite gets the whole time budget for Wine under emulation anew.
tests/wine/wine-run.sh --reset

presets=(linux asan win32)
status=0
for preset in "${presets[@]}"; do
  echo "== build: $preset"
  { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j 2; } || { status=1; continue; }
  echo "== test: $preset"
  ctest --preset "$preset" || status=1
done
# Every fuzzer for a bounded time (clang, libFuzzer), under its own label.
echo "== build: fuzz"
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j 2 --target fuzzers; then
  echo "== test: fuzz"
  ctest --preset fuzz || status=1
else
  status=1
fi

# The performance figures, measured on this machine and printed.
echo "== figures"
cmake --build --preset linux -j 2 --target figures || status=1

[ $status -eq 0 ] && echo "test.sh: every test passed" || echo "test.sh: FAILURES (see above)"
exit $status

#!/usr/bin/env bash
# Every test: installs what this machine lacks, builds the native, the
# sanitizer and the Windows targets (with the Windows bench, whose libraries
# it builds first), runs CTest on each (the Windows tests under Wine) and
# makes the Windows bench's zip. Ends with the tests each stage skipped and
# why (a skipped test checked nothing on this machine). Exits non-zero if
# anything fails.
set -uo pipefail
cd "$(dirname "$0")/.."

# What ctest printed for each stage, for the summary of skipped tests.
ctest_logs=$(mktemp -d)
trap 'rm -rf "$ctest_logs"' EXIT

scripts/install-deps.sh || exit 1
scripts/enable-i386.sh || exit 1
# The Windows bench's libraries, from Debian's sources (the first build takes
# several minutes; later runs find them built). With them the win32 preset
# builds and tests gaugebench.exe too.
status=0
scripts/build-windows-libs.sh || status=1

# Each run of the suite gets the whole time budget for Wine under emulation anew.
tests/wine/wine-run.sh --reset

presets=(linux asan win32)
for preset in "${presets[@]}"; do
  echo "== build: $preset"
  { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" -j 2; } || { status=1; continue; }
  echo "== test: $preset"
  ctest --preset "$preset" | tee "$ctest_logs/$preset.txt" || status=1
done
# The Windows bench's package, from what the win32 preset built.
echo "== package: dist/gaugebench-win32.zip"
JOBS=2 scripts/package-windows-bench.sh || status=1

# Every fuzzer for a bounded time (clang, libFuzzer), under its own label.
echo "== build: fuzz"
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j 2 --target fuzzers; then
  echo "== test: fuzz"
  ctest --preset fuzz | tee "$ctest_logs/fuzz.txt" || status=1
else
  status=1
fi

# The performance figures, measured on this machine and printed.
echo "== figures"
cmake --build --preset linux -j 2 --target figures || status=1

# Every test a stage skipped, with the reason it gave (Wine that cannot run
# here, an x87 precision the emulator cannot give faithfully).
echo "== skipped"
skipped=0
for preset in "${presets[@]}" fuzz; do
  ran="$ctest_logs/$preset.txt"
  [ -e "$ran" ] || continue
  summary=$(scripts/skipped-tests.sh "$ran" "build/$preset/Testing/Temporary/LastTest.log")
  [ -n "$summary" ] || continue
  skipped=1
  echo "$preset:"
  echo "$summary"
done
[ $skipped -eq 0 ] && echo "none"

if [ $status -ne 0 ]; then
  echo "test.sh: FAILURES (see above)"
elif [ $skipped -ne 0 ]; then
  echo "test.sh: every test that ran passed; the skipped ones above were not checked on this machine"
else
  echo "test.sh: every test passed"
fi
exit $status

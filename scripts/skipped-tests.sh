#!/bin/sh
# Names the tests one CTest run skipped and why, for the summary at the end
# of scripts/test.sh:
#
#   skipped-tests.sh CTEST_OUTPUT LAST_TEST_LOG
#
# CTEST_OUTPUT is what ctest printed (its "did not run" list names the tests
# skipped by SKIP_RETURN_CODE or SKIP_REGULAR_EXPRESSION); LAST_TEST_LOG is
# the build's Testing/Temporary/LastTest.log, which keeps every test's
# output but marks a skip by exit code as passed. The reason is the test's
# own last word on it: our scripts end a skip with a line ending "skipped"
# (wine-run.sh, trace-against-native.sh), GoogleTest writes the message of
# GTEST_SKIP on the line after "...: Skipped"; else the test's last line.
#
# A skipped comparison of a shipped module's trace with the native one
# (trace_against_native_*) was not checked at all: a line says so, naming them.
# Prints nothing when nothing was skipped.
set -u
output=$1
log=$2

skipped=$(sed -n '/^The following tests did not run:/,/^$/{
  s/^[[:space:]]*[0-9][0-9]* - \(.*\) (Skipped)$/\1/p
}' "$output")
[ -n "$skipped" ] || exit 0

printf '%s\n' "$skipped" | awk -v logFile="$log" '
  { wanted[$0] = 1; order[++count] = $0 }
  END {
    while ((getline line < logFile) > 0) {
      if (match(line, /^[0-9]+\/[0-9]+ Testing: /)) {
        name = substr(line, RLENGTH + 1)
        inOutput = 0
        continue
      }
      if (!(name in wanted)) continue
      if (line == "Output:") { inOutput = 1; continue }
      if (line == "<end of output>") { inOutput = 0; continue }
      if (!inOutput || line ~ /^-+$/ || line == "") continue
      if (afterGtestSkip[name]) { gtestReason[name] = line; afterGtestSkip[name] = 0 }
      if (line ~ /: Skipped$/) afterGtestSkip[name] = 1
      if (line ~ /skipped$/) scriptReason[name] = line
      lastLine[name] = line
    }
    unchecked = ""
    for (i = 1; i <= count; ++i) {
      name = order[i]
      why = (name in scriptReason) ? scriptReason[name] : (name in gtestReason) ? gtestReason[name] : \
            (name in lastLine) ? lastLine[name] : "no reason given (no output in " logFile ")"
      print "  " name ": " why
      if (name ~ /^trace_against_native_/) unchecked = unchecked "\n    " name
    }
    if (unchecked != "") {
      print "  This machine could not check these shipped modules against the native ones" \
            " (the traces were not compared):" unchecked
    }
  }'

#!/bin/sh
# Compares two traces of `gaugehost trace` line by line. Identical: exit 0.
# Otherwise prints the first line that differs, named by its frame, with the
# first of its items that differs, and exits 1.
#
#   compare-traces.sh EXPECTED ACTUAL [EXPECTED_NAME ACTUAL_NAME]
expected=$1
actual=$2
expected_name=${3:-expected}
actual_name=${4:-actual}
for file in "$expected" "$actual"; do
  [ -r "$file" ] || { echo "compare-traces: cannot read $file"; exit 1; }
done
awk -v expected_name="$expected_name" -v actual_name="$actual_name" '
  NR == FNR { want[FNR] = $0; wanted = FNR; next }
  { got[FNR] = $0; gotten = FNR }
  END {
    last = wanted > gotten ? wanted : gotten
    for (i = 1; i <= last; i++) {
      if ((i in want) && (i in got) && want[i] == got[i]) continue
      line = (i in want) ? want[i] : got[i]
      where = line; sub(/:.*/, "", where)
      printf "traces differ at line %d (%s):\n", i, where
      if (!(i in want)) { printf "  %s ends before it\n  %s: %s\n", expected_name, actual_name, got[i]; exit 1 }
      if (!(i in got)) { printf "  %s: %s\n  %s ends before it\n", expected_name, want[i], actual_name; exit 1 }
      n = split(want[i], a, /; /); m = split(got[i], b, /; /)
      for (k = 1; k <= (n > m ? n : m); k++) {
        if (a[k] == b[k]) continue
        printf "  first differing item:\n    %s: %s\n    %s: %s\n", expected_name, (k <= n ? a[k] : "(none)"), \
               actual_name, (k <= m ? b[k] : "(none)")
        break
      }
      printf "  %s: %s\n  %s: %s\n", expected_name, want[i], actual_name, got[i]
      exit 1
    }
  }' "$expected" "$actual"

#!/bin/sh
# Traces a module through the built-in flight and compares the trace with
# its committed reference. GAUGEHOST_UPDATE_TRACES=1 writes the new trace
# over the reference instead, for a change in the gauges' behaviour that is
# meant: review its diff as you would a golden image's.
#
#   check-reference.sh GAUGEHOST GAUGES_FOLDER MODULE REFERENCE ACTUAL
gaugehost=$1
gauges=$2
module=$3
reference=$4
actual=$5
here=$(dirname "$0")
# The gauges open their sounds relative to the working folder, as in the simulator.
(cd "$gauges" && "$gaugehost" trace "$module") >"$actual" || { echo "check-reference: the trace of $module failed"; exit 1; }
if [ "$GAUGEHOST_UPDATE_TRACES" = 1 ]; then
  cp "$actual" "$reference" && echo "updated $reference"
  exit $?
fi
"$here/compare-traces.sh" "$reference" "$actual" reference "this build" && exit 0
echo "The trace of $module no longer matches $reference (this build's: $actual)."
echo "If the change in behaviour is meant, update the reference and review its diff:"
echo "  GAUGEHOST_UPDATE_TRACES=1 ctest --preset linux -R '^trace_reference_'"
exit 1

#pragma once
// `gaugehost trace`: flies one gauge module through a scenario with the
// bench's simulated aircraft and writes, one line a frame, what the host sees
// of the gauge: each element's drawn state where it changed, the clicks made
// on it, the events it triggered and the variables they set, the sounds it
// started and stopped (callouts named), and its message boxes. The text is
// the same on every build for the same behaviour, so the native modules and
// the shipped ones can be compared line by line.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "flight/Scenario.h"
#include "base/Result.h"

namespace gaugehost {

// What --scenario calls the bench's built-in flight.
constexpr const char* kBuiltInFlight = "built-in";

struct TraceOptions {
    std::string module;
    std::vector<std::string> scenarios;  // files, or kBuiltInFlight; none: the built-in flight
    double framesPerSecond = 18;
    std::vector<int> x87Bits;            // empty: the precision the thread has
    std::string outFolder;               // empty: standard output
};

// The options after "trace"; a message on error.
Result<TraceOptions> ReadTraceOptions(int argc, char** argv, int first);

// Flies one scenario with the module, loaded afresh, writing to `out`;
// with `x87Bits`, sets that precision before the module loads.
Status TraceFlight(const std::string& module, const flight::Scenario& scenario, double framesPerSecond,
                   std::optional<int> x87Bits, std::FILE* out);

// Every scenario at every precision: to standard output when there is one
// of each and no folder, else one file each in the folder,
// "<scenario>.trace" or "<scenario>-x87-<bits>.trace".
Status RunTrace(const TraceOptions& options);

}  // namespace gaugehost

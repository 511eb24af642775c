#pragma once
// `gaugehost trace`: flies one gauge module through a scenario, through the
// one flight loop (flight/FlightLoop.h) that `gaugebench` flies too, and
// writes, one line a frame, what the host sees of the gauge: each element's
// drawn state where it changed, the clicks made on it (and any scenario
// click dropped), the events it triggered and the variables they set, the
// sounds it started and stopped (callouts named), and its message boxes. The text is the same on every build for the same
// behaviour, so the native modules and the shipped ones can be compared line
// by line.
//
// The module stands where the bench's standard panel puts its gauge: the
// scenario's clicks reach it as they reach that gauge in `gaugebench run`.
#include <string>
#include <vector>

#include "base/Result.h"
#include "flight/FrameClock.h"
#include "flight/Scenario.h"

namespace gaugehost {

// What --scenario calls the bench's built-in flight.
constexpr const char* kBuiltInFlight = "built-in";

struct TraceOptions {
    std::string module;
    // The standard panel's gauge the module stands in for ("radio", "adi");
    // empty: the one whose gauge it declares, if any.
    std::string gauge;
    std::vector<std::string> scenarios;  // files, or kBuiltInFlight; none: the built-in flight
    double framesPerSecond = flight::kDefaultFrameRate;
    std::vector<int> x87Bits;            // empty: the precision the thread has
    std::string outFolder;               // empty: standard output
    bool help = false;
};

// The arguments after "trace"; a message on error.
Result<TraceOptions> ReadTraceOptions(const std::vector<std::string>& arguments);

// Every scenario at every precision, each with the module loaded afresh: to
// standard output when there is one of each and no folder, else one file
// each in the folder, "<scenario>.trace" or "<scenario>-x87-<bits>.trace".
// The trace works in the folder that holds the modules' Sound folder.
Status RunTrace(const TraceOptions& options);

}  // namespace gaugehost

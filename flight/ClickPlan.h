#pragma once
// Where a scenario's clicks land on a panel, worked out once before the
// flight. A click named by its gauge reaches that gauge's own pixel, at any
// scale and wherever the panel places it, so one scenario gives the same
// events on every panel; a click at a panel pixel goes through the layout
// and the scale to the gauge on top there, as the mouse does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "flight/GaugeMap.h"
#include "flight/Scenario.h"

namespace flight {

struct ClickTarget {
    size_t gauge;             // in the map's order
    frame::Point pixel;       // the gauge's own
    frame::Point panelPixel;  // where it lies on the panel
};

struct PlacedClicks {
    // Each click's target, in the scenario's order; none for a click that
    // cannot land on this panel: it names a gauge the panel lacks, or a
    // gauge drawn later covers the named gauge at that pixel.
    std::vector<std::optional<ClickTarget>> targets;
    // The clicks skipped, by their lines, in one sentence; empty when none is.
    std::string skipped;
};

// The clicks placed, or SOURCE:LINE: message for the first that no panel
// could take: a pixel outside the gauge it names, or a panel pixel on no
// gauge.
Result<PlacedClicks> PlaceClicks(const Scenario& scenario, const std::vector<MappedGauge>& gauges);

// A click is made at the first frame at or after its time; one after the
// last frame would be lost, so it is a scenario fault found before flying.
Status CheckClickTimes(const Scenario& scenario, const PlacedClicks& placed, uint64_t frames, double frameRate);

}  // namespace flight

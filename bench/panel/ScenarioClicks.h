#pragma once
// Where a scenario's clicks land on a panel. A click at a gauge's own pixel
// lands on that gauge wherever the panel places it, so one scenario serves
// the standard panel and any panel file; a click at a panel pixel lands
// where it says.
#include <optional>
#include <string>
#include <vector>

#include "bench/panel/Panel.h"
#include "flight/Scenario.h"

namespace bench {

struct PlacedClicks {
    // Each click's panel pixel, in the scenario's order; none for a click
    // that cannot land on this panel: it names a gauge the panel lacks, or a
    // gauge drawn later covers the named gauge at that pixel.
    std::vector<std::optional<frame::Point>> pixels;
    // The clicks skipped, by their lines, in one sentence; empty when none is.
    std::string skipped;
};

// The clicks placed, or SOURCE:LINE: message for the first that no panel
// could take: a pixel outside the gauge it names, or a panel pixel on no
// gauge.
Result<PlacedClicks> PlaceClicks(const flight::Scenario& scenario, const Panel& panel);

}  // namespace bench

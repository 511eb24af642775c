#pragma once
// Where a scenario's clicks land on a panel. A click at a gauge's own pixel
// lands on that gauge wherever the panel places it, so one scenario serves
// the standard panel and any panel file; a click at a panel pixel lands
// where it says.
#include <vector>

#include "bench/panel/Panel.h"
#include "bench/simulation/Scenario.h"

// Every click's panel pixel, in the scenario's order, or SOURCE:LINE:
// message for the first that names a gauge the panel does not hold or lands
// on no gauge.
Result<std::vector<frame::Point>> PlaceClicks(const Scenario& scenario, const Panel& panel);

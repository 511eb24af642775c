#pragma once
// Freshly started gauges show nothing of their own until they first plot:
// the host holds no element state before the first element update, so the
// frequency windows are blank and every lamp is lit. A panel's first frame
// therefore runs its gauges until each has plotted, all at the same moment,
// and the first picture shows them as they plot.
#include <functional>

#include "bench/panel/Panel.h"
#include "host/PanelHost.h"

namespace bench {

// Rounds the first frame may take; the gauges here plot every third.
constexpr int kMostRoundsToFirstPlot = 10;

// Runs `round` (one update and draw of every gauge) once, and again while a
// gauge of the panel has not plotted yet, up to kMostRoundsToFirstPlot
// rounds: a gauge that never plots is shown as it stands.
Status RunUntilEveryGaugePlotted(const Panel& panel, const host::PanelHost& host, const std::function<Status()>& round);

}  // namespace bench

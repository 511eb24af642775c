/*
 * Calls the given round, then asks the host whether every gauge of the panel has a plot counted,
 * and stops at the first yes, at a failed round or at the limit.
 */
#include "bench/panel/FirstPlot.h"

#include <algorithm>

namespace bench {

Status RunUntilEveryGaugePlotted(const Panel& panel, const host::PanelHost& host, const std::function<Status()>& round) {
    const auto everyGaugePlotted = [&] {
        return std::all_of(panel.gauges().begin(), panel.gauges().end(),
                           [&](const Panel::Gauge& gauge) { return host.gauge(gauge.id).plots > 0; });
    };
    for (int rounds = 0; rounds < kMostRoundsToFirstPlot; ++rounds) {
        if (Status ran = round(); !ran) return ran;
        if (everyGaugePlotted()) break;
    }
    return Ok();
}

}  // namespace bench

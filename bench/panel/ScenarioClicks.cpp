#include "bench/panel/ScenarioClicks.h"

using namespace frame;

namespace {

std::string GaugeList(const Panel& panel) {
    std::string gauges;
    for (const Panel::Gauge& gauge : panel.gauges()) {
        gauges += (gauges.empty() ? "" : ", ") + gauge.placement.label + " at " + std::to_string(gauge.placement.x) + "," +
                  std::to_string(gauge.placement.y) + " size " + std::to_string(gauge.size.width) + "x" +
                  std::to_string(gauge.size.height);
    }
    return gauges;
}

// The click's panel pixel, or SOURCE:LINE: message.
Result<Point> ClickPixel(const ScenarioClick& click, const std::string& source, const Panel& panel) {
    const std::string where = source + ":" + std::to_string(click.line) + ": ";
    const std::string pixel = std::to_string(click.x) + "," + std::to_string(click.y);
    if (click.gauge.empty()) {
        if (!panel.GaugeAt(click.x, click.y)) {
            return Error{where + "the click at " + pixel + " hits no gauge (" + GaugeList(panel) + ")"};
        }
        return Point{click.x, click.y};
    }
    const std::optional<size_t> index = panel.GaugeNamed(click.gauge);
    if (!index) {
        return Error{where + "the click names the gauge '" + click.gauge + "', which the panel lacks (" + GaugeList(panel) +
                     ")"};
    }
    const Panel::Gauge& gauge = panel.gauges()[*index];
    if (click.x >= gauge.size.width || click.y >= gauge.size.height) {
        return Error{where + "the click at " + pixel + " lies outside the " + click.gauge + " gauge (" +
                     std::to_string(gauge.size.width) + "x" + std::to_string(gauge.size.height) + ")"};
    }
    // The centre of the gauge pixel's scaled area.
    const Point onPanel{
        gauge.placement.x + static_cast<int32_t>((2 * int64_t{click.x} + 1) * gauge.drawn.width / (2 * int64_t{gauge.size.width})),
        gauge.placement.y + static_cast<int32_t>((2 * int64_t{click.y} + 1) * gauge.drawn.height / (2 * int64_t{gauge.size.height}))};
    const std::optional<Panel::Hit> top = panel.GaugeAt(onPanel.x, onPanel.y);
    if (!top) {
        return Error{where + "the click at " + pixel + " on the " + click.gauge + " gauge lies outside its window"};
    }
    if (top->gauge != *index) {
        return Error{where + "the click at " + pixel + " on the " + click.gauge + " gauge lies under the " +
                     panel.gauges()[top->gauge].placement.label + " gauge"};
    }
    return onPanel;
}

}  // namespace

Result<std::vector<Point>> PlaceClicks(const Scenario& scenario, const Panel& panel) {
    std::vector<Point> pixels;
    for (const ScenarioClick& click : scenario.clicks) {
        Result<Point> pixel = ClickPixel(click, scenario.source, panel);
        if (!pixel) return pixel.error();
        pixels.push_back(*pixel);
    }
    return pixels;
}

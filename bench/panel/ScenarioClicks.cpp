/*
 * Turns each click of a scenario into a panel pixel, a skip with its reason, or an error that ends
 * the whole placing. `Land` decides for one click, and `PlaceClicks` gathers the pixels and groups
 * the skipped lines by reason for `SkippedSentence` to word.
 */
#include "bench/panel/ScenarioClicks.h"

#include <utility>

#include "flight/text/NumberText.h"

namespace bench {

using namespace flight;

using namespace frame;

namespace {

// Sizes listed are the gauges' own, not those they are drawn at.
std::string GaugeList(const Panel& panel) {
    std::string gauges;
    for (const Panel::Gauge& gauge : panel.gauges()) {
        gauges += (gauges.empty() ? "" : ", ") + gauge.placement.label + " at " + std::to_string(gauge.placement.x) + "," +
                  std::to_string(gauge.placement.y) + " size " + std::to_string(gauge.size.width) + "x" +
                  std::to_string(gauge.size.height);
    }
    return gauges;
}

// Where a click goes: a panel pixel, or why this panel cannot take it.
struct Landing {
    std::optional<Point> pixel;
    // With no pixel: the reason, worded after "line N" or "lines N, M".
    std::string oneLineSkipped;
    // Also serves as the key by which `PlaceClicks` groups skipped clicks, so two different
    // reasons must never share a wording.
    std::string linesSkipped;
};

// The click's landing, or SOURCE:LINE: message.
Result<Landing> Land(const ScenarioClick& click, const std::string& source, const Panel& panel) {
    const std::string where = source + ":" + std::to_string(click.line) + ": ";
    const std::string pixel = std::to_string(click.x) + "," + std::to_string(click.y);
    // A click that names no gauge is already in panel pixels and only has to hit some gauge,
    // whichever is on top.
    if (click.gauge.empty()) {
        if (!panel.GaugeAt(click.x, click.y)) {
            return Error{where + "the click at " + pixel + " hits no gauge (" + GaugeList(panel) + ")"};
        }
        return Landing{Point{click.x, click.y}, "", ""};
    }
    const std::optional<size_t> index = panel.GaugeNamed(click.gauge);
    if (!index) {
        const std::string lacked = " the gauge '" + click.gauge + "', which the panel lacks";
        return Landing{std::nullopt, "names" + lacked, "name" + lacked};
    }
    const Panel::Gauge& gauge = panel.gauges()[*index];
    // Measured against the gauge's own size, before scaling, so the outcome does not depend on how
    // large this panel draws it.
    if (click.x >= gauge.size.width || click.y >= gauge.size.height) {
        return Error{where + "the click at " + pixel + " lies outside the " + click.gauge + " gauge (" +
                     std::to_string(gauge.size.width) + "x" + std::to_string(gauge.size.height) + ")"};
    }
    // The centre of the gauge pixel's scaled area.
    const Point onPanel{
        gauge.placement.x + static_cast<int32_t>((2 * int64_t{click.x} + 1) * gauge.drawn.width / (2 * int64_t{gauge.size.width})),
        gauge.placement.y + static_cast<int32_t>((2 * int64_t{click.y} + 1) * gauge.drawn.height / (2 * int64_t{gauge.size.height}))};
    // Example: a gauge 100 wide, drawn 200 wide at x 50, clicked at its x 10, gives 50 + 21 * 200
    // / 200 = 71, within the two panel pixels 70 and 71 which that gauge pixel covers. The gauge
    // found there must be the named one, or the click would go to another.
    const std::optional<Panel::Hit> top = panel.GaugeAt(onPanel.x, onPanel.y);
    if (!top || top->gauge != *index) {
        const std::string cover = top ? "the " + panel.gauges()[top->gauge].placement.label + " gauge" : "nothing";
        const std::string covered = " on the " + click.gauge + " gauge, where " + cover + " takes the click";
        return Landing{std::nullopt, "clicks" + covered, "click" + covered};
    }
    return Landing{onPanel, "", ""};
}

// "4 clicks skipped: lines 31, 40 name the gauge 'radio', which the panel
// lacks; line 52 clicks on ...": one part per reason, in the order met.
std::string SkippedSentence(const std::vector<std::pair<Landing, std::vector<int>>>& reasons, size_t count) {
    // `count` is of clicks, not reasons: three clicks under two reasons read "3 clicks skipped"
    // with two parts.
    if (count == 0) return "";
    std::string sentence = std::to_string(count) + (count == 1 ? " click" : " clicks") + " skipped: ";
    for (size_t r = 0; r < reasons.size(); ++r) {
        const auto& [landing, lines] = reasons[r];
        sentence += r == 0 ? "" : "; ";
        sentence += LinesText(lines) + " " + (lines.size() == 1 ? landing.oneLineSkipped : landing.linesSkipped);
    }
    return sentence;
}

}  // namespace

Result<PlacedClicks> PlaceClicks(const Scenario& scenario, const Panel& panel) {
    PlacedClicks placed;
    std::vector<std::pair<Landing, std::vector<int>>> reasons;
    size_t skipped = 0;
    for (const ScenarioClick& click : scenario.clicks) {
        Result<Landing> landing = Land(click, scenario.source, panel);
        // The first error in scenario order is returned, and the placements and skips gathered so
        // far are discarded.
        if (!landing) return landing.error();
        // Pushed even when empty, so that `pixels` keeps one entry per click at the click's own
        // index.
        placed.pixels.push_back(landing->pixel);
        if (landing->pixel) continue;
        ++skipped;
        auto same = reasons.begin();
        while (same != reasons.end() && same->first.linesSkipped != landing->linesSkipped) ++same;
        // A reason not met before goes at the end, which keeps the sentence's parts in the order
        // first met; a later click with the same wording only adds its line.
        if (same == reasons.end()) same = reasons.insert(reasons.end(), {*landing, {}});
        same->second.push_back(click.line);
    }
    placed.skipped = SkippedSentence(reasons, skipped);
    return placed;
}

}  // namespace bench

/*
 * Works out where each click of a scenario lands among a panel's gauges. Land gives one of three
 * results: a target, a reason why this panel cannot take the click, or an error that ends the
 * placing. PlaceClicks keeps an empty slot for a click with a reason and gathers the reasons into
 * one sentence. CheckClickTimes pairs clicks and targets by index, so it needs the PlacedClicks
 * made from the same scenario.
 */
#include "flight/ClickPlan.h"

#include <cstdio>
#include <utility>

#include "flight/FrameClock.h"
#include "flight/text/NumberText.h"

namespace flight {

using namespace frame;

namespace {

std::string GaugeList(const std::vector<MappedGauge>& gauges) {
    std::string list;
    for (const MappedGauge& gauge : gauges) {
        list += (list.empty() ? "" : ", ") + gauge.label + " at " + std::to_string(gauge.drawn.x) + "," +
                std::to_string(gauge.drawn.y) + " size " + std::to_string(gauge.size.width) + "x" +
                std::to_string(gauge.size.height);
    }
    return list;
}

// Where a click goes, or why this panel cannot take it.
struct Landing {
    std::optional<ClickTarget> target;
    // With no pixel: the reason, worded after "line N" or "lines N, M".
    std::string oneLineSkipped;
    // PlaceClicks also groups by this text: two clicks share a reason when it is equal. Both
    // wordings exist because the verb must agree with the number of lines.
    std::string linesSkipped;
};

// The click's landing, or SOURCE:LINE: message.
Result<Landing> Land(const ScenarioClick& click, const std::string& source, const std::vector<MappedGauge>& gauges) {
    const std::string where = source + ":" + std::to_string(click.line) + ": ";
    const std::string pixel = std::to_string(click.x) + "," + std::to_string(click.y);
    // Without a gauge name the click's x and y are panel pixels, and GaugeAt supplies both the
    // gauge and the pixel within it.
    if (click.gauge.empty()) {
        const std::optional<GaugeHit> hit = GaugeAt(gauges, click.x, click.y);
        if (!hit) return Error{where + "the click at " + pixel + " hits no gauge (" + GaugeList(gauges) + ")"};
        return Landing{ClickTarget{hit->gauge, Point{hit->x, hit->y}, Point{click.x, click.y}}, "", ""};
    }
    const std::optional<size_t> index = GaugeNamed(gauges, click.gauge);
    // A gauge the panel lacks is no error, because another panel may have it; the click is only
    // skipped.
    if (!index) {
        const std::string lacked = " the gauge '" + click.gauge + "', which the panel lacks";
        return Landing{std::nullopt, "names" + lacked, "name" + lacked};
    }
    const MappedGauge& gauge = gauges[*index];
    // Pixels count from 0, so on a gauge 100 wide x = 99 is the last one inside and 100 is
    // refused.
    if (click.x >= gauge.size.width || click.y >= gauge.size.height) {
        return Error{where + "the click at " + pixel + " lies outside the " + click.gauge + " gauge (" +
                     std::to_string(gauge.size.width) + "x" + std::to_string(gauge.size.height) + ")"};
    }
    // The gauge takes the click where the centre of its pixel's scaled area
    // lies on top; the click reaches the pixel it names, not the one the
    // panel pixel would round back to.
    const Point onPanel = PanelPixelOf(gauge, click.x, click.y);
    const std::optional<GaugeHit> top = GaugeAt(gauges, onPanel.x, onPanel.y);
    // Compared by index, so the named gauge itself has to be the one found there; another gauge on
    // top, or none at all, skips the click.
    if (!top || top->gauge != *index) {
        const std::string cover = top ? "the " + gauges[top->gauge].label + " gauge" : "nothing";
        const std::string covered = " on the " + click.gauge + " gauge, where " + cover + " takes the click";
        return Landing{std::nullopt, "clicks" + covered, "click" + covered};
    }
    return Landing{ClickTarget{*index, Point{click.x, click.y}, onPanel}, "", ""};
}

// "4 clicks skipped: lines 31, 40 name the gauge 'radio', which the panel
// lacks; line 52 clicks on ...": one part per reason, in the order met.
std::string SkippedSentence(const std::vector<std::pair<Landing, std::vector<int>>>& reasons, size_t count) {
    if (count == 0) return "";
    std::string sentence = std::to_string(count) + (count == 1 ? " click" : " clicks") + " skipped: ";
    for (size_t r = 0; r < reasons.size(); ++r) {
        const auto& [landing, lines] = reasons[r];
        sentence += r == 0 ? "" : "; ";
        // One line takes "names" or "clicks", several take "name" or "click".
        sentence += LinesText(lines) + " " + (lines.size() == 1 ? landing.oneLineSkipped : landing.linesSkipped);
    }
    return sentence;
}

}  // namespace

Result<PlacedClicks> PlaceClicks(const Scenario& scenario, const std::vector<MappedGauge>& gauges) {
    PlacedClicks placed;
    std::vector<std::pair<Landing, std::vector<int>>> reasons;
    size_t skipped = 0;
    for (const ScenarioClick& click : scenario.clicks) {
        Result<Landing> landing = Land(click, scenario.source, gauges);
        if (!landing) return landing.error();
        // Pushed for skipped clicks too, so that targets[i] belongs to scenario.clicks[i].
        placed.targets.push_back(landing->target);
        if (landing->target) continue;
        ++skipped;
        auto same = reasons.begin();
        while (same != reasons.end() && same->first.linesSkipped != landing->linesSkipped) ++same;
        if (same == reasons.end()) same = reasons.insert(reasons.end(), {*landing, {}});
        same->second.push_back(click.line);
    }
    placed.skipped = SkippedSentence(reasons, skipped);
    return placed;
}

Status CheckClickTimes(const Scenario& scenario, const PlacedClicks& placed, uint64_t frames, double frameRate) {
    // `frames` must be at least 1: it is unsigned, and 0 - 1 would wrap to a huge frame number.
    const double lastFrameSeconds = FrameSeconds(frames - 1, frameRate);
    for (size_t i = 0; i < scenario.clicks.size(); ++i) {
        const ScenarioClick& click = scenario.clicks[i];
        const std::optional<ClickTarget>& target = placed.targets[i];
        // A skipped click is never made, so its time does not matter; a click exactly at the last
        // frame's time still passes.
        if (!target || click.timeSeconds <= lastFrameSeconds) continue;
        char when[160];
        // %g leaves out trailing zeros, giving "2.5" where std::to_string would give "2.500000".
        std::snprintf(when, sizeof when,
                      " at %g s comes after the flight's last frame, at %g s (%g frames per second); a higher --fps "
                      "flies it",
                      click.timeSeconds, lastFrameSeconds, frameRate);
        return Error{scenario.source + ":" + std::to_string(click.line) + ": the click at " +
                     std::to_string(target->panelPixel.x) + "," + std::to_string(target->panelPixel.y) + when};
    }
    return Ok();
}

}  // namespace flight

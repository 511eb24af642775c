/*
 * Flies a panel's gauges by answering the flight loop's callbacks: the loop asks for gauges to be
 * loaded, started and killed, and reports clicks, events and gauge runs, which become rows of the
 * log. The host, the panel and the watchers live together in `gauges_`, which must exist before
 * anything but a kill is asked of the session. Watchers stand at the same indexes as the panel's
 * gauges, and starting, relayout and `GaugeRan` rely on that. `log_.calling` is set ahead of the
 * work whose rows it labels.
 */
#include "bench/panel/PanelSession.h"

#include "flight/FrameClock.h"
#include "frame/MouseArea.h"

namespace bench {

namespace {

// Whether every gauge of `before` stands where it stood: the same modules in
// the same order.
bool EachInPlace(const std::vector<std::optional<size_t>>& kept, size_t before) {
    // A gauge added at the end fails here even though the others stayed: `kept` {0, 1, none} has 3
    // entries against 2 before.
    if (kept.size() != before) return false;
    for (size_t i = 0; i < kept.size(); ++i) {
        // An empty entry, a newly loaded gauge, differs from any index and so fails too.
        if (kept[i] != i) return false;
    }
    return true;
}

}  // namespace

Status PanelSession::LoadGauges() {
    // A restart builds the new set first; the assignment then destroys the old host, panel and
    // watchers together.
    gauges_ = std::make_unique<Gauges>();
    gauges_->panel.Furnish(layout_);
    return gauges_->panel.Load(layout_.gauges);
}

Status PanelSession::StartGauges() {
    for (size_t i = 0; i < gauges_->panel.gauges().size(); ++i) {
        if (Status started = StartGauge(i, gauges_->watchers); !started) return started;
    }
    return Ok();
}

// The result is held back until the watcher is added and the sounds are looked at, so sounds begun
// by a failing start still get their look.
Status PanelSession::StartGauge(size_t gauge, std::vector<GaugeWatcher>& watchers) {
    Panel& panel = gauges_->panel;
    log_.calling = label(gauge);
    const Status started = panel.Start(gauge);
    watchers.emplace_back(log_.calling, gauges_->host.gauge(panel.gauges()[gauge].id));
    log_.LookAtSounds();
    return started;
}

Status PanelSession::KillGauges() {
    if (!gauges_) return Ok();  // never loaded
    return gauges_->panel.Kill([this](const Panel::Gauge& gauge) { SoundsStopped(gauge); });
}

// Takes the gauge itself, not an index, since a relayout also calls this for gauges that are
// leaving the panel.
void PanelSession::SoundsStopped(const Panel::Gauge& gauge) {
    log_.calling = gauge.placement.label;
    log_.LookAtSounds();
}

// Both checks come before any change, so a scenario that fails leaves the earlier aimed clicks and
// their lines as they were.
Result<std::string> PanelSession::AimClicks(const flight::Scenario& scenario) {
    Result<flight::PlacedClicks> placed = flight::PlaceClicks(scenario, gauges_->panel.map());
    if (!placed) return placed.error();
    const uint64_t frames = flight::FrameCount(scenario.durationSeconds, loop_.frameRate());
    if (Status timely = flight::CheckClickTimes(scenario, *placed, frames, loop_.frameRate()); !timely) return timely.error();
    loop_.AimClicks(std::move(placed->targets));
    clickLines_.clear();
    // Skipped clicks get an entry too, because `ClickDropped` looks its line up by the click's
    // index.
    for (const flight::ScenarioClick& click : scenario.clicks) clickLines_.push_back(click.line);
    return placed->skipped;
}

Status PanelSession::Step(flight::AircraftSource& aircraft) {
    log_.frame = loop_.frame();
    log_.clockSeconds = loop_.clockSeconds();
    const Status stepped = loop_.Step(aircraft);
    // Stamped again even when the step failed; rows made between steps, such as a mouse click's,
    // then carry the loop's present frame.
    log_.frame = loop_.frame();
    log_.clockSeconds = loop_.clockSeconds();
    return stepped;
}

host::ClickResult PanelSession::Click(int32_t x, int32_t y, uint32_t action) {
    const std::optional<flight::GaugeHit> hit = gauges_->panel.GaugeAt(x, y);
    if (!hit) return host::ClickResult{};
    return loop_.Click(flight::ClickTarget{hit->gauge, frame::Point{hit->x, hit->y}, frame::Point{x, y}}, action);
}

// Gauges are searched before placeholders and the first match is placed; a line that matches
// neither changes nothing.
void PanelSession::PlaceLine(int line, const PixelRect& area) {
    const Panel& panel = gauges_->panel;
    for (size_t i = 0; i < panel.gauges().size(); ++i) {
        const std::optional<PlacementCheck>& check = panel.gauges()[i].placement.check;
        if (check && check->line == line) return gauges_->panel.PlaceGauge(i, area);
    }
    for (size_t i = 0; i < panel.placeholders().size(); ++i) {
        if (panel.placeholders()[i].line == line) return gauges_->panel.PlacePlaceholder(i, area);
    }
}

Status PanelSession::Relayout(PanelLayout layout) {
    const size_t before = gauges_->panel.gauges().size();
    Result<Panel::Rearranged> rearranged =
        gauges_->panel.Rearrange(layout, [this](const Panel::Gauge& gauge) { SoundsStopped(gauge); });
    if (!rearranged) return rearranged.error();
    layout_ = std::move(layout);
    // One entry for each gauge of the new order: its old index, or none if new. With A, B, C
    // before and B, D now, `kept` is {1, none}: B's watcher moves to index 0 and D is started at
    // index 1.
    const std::vector<std::optional<size_t>>& kept = rearranged->kept;
    std::vector<GaugeWatcher> watchers;
    Status started = Ok();
    for (size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i]) {
            // Only the first failure is remembered, and the loop goes on so that the later gauges
            // get their watchers.
            if (Status start = StartGauge(i, watchers); !start && started) started = start;
            continue;
        }
        watchers.push_back(std::move(gauges_->watchers[*kept[i]]));
        watchers.back().Relabel(label(i));
    }
    gauges_->watchers = std::move(watchers);
    // Clicks aimed at the gauges by their old indexes have nowhere to go.
    if (!EachInPlace(kept, before)) loop_.AimClicks({});
    return !rearranged->killed ? rearranged->killed : started;
}

void PanelSession::EventAnswered(uint32_t id, uint32_t parameter) {
    log_.Add("event", Hex(id), "parameter " + Hex(parameter));
}

void PanelSession::Clicking(const flight::ClickTarget& target, uint32_t action) {
    log_.calling = label(target.gauge);
    // The click comes first in the log, what it set off after it.
    const std::string at = std::to_string(target.panelPixel.x) + "," + std::to_string(target.panelPixel.y);
    // The row is added with no detail, and its index kept for `Clicked` to fill in once the
    // reaction is known.
    clickRow_ = log_.Add(action == frame::kMouseLeftClick ? "click" : "repeat", at, "");
}

void PanelSession::Clicked(const flight::ClickTarget&, const host::ClickResult& result) {
    log_.events.SetDetail(clickRow_, host::ClickReaction(result));
    log_.LookAtSounds();
}

void PanelSession::ClickDropped(size_t click) {
    log_.calling = "panel";
    // Only the clicks of the scenario aimed here fall due.
    log_.Add("click", "dropped",
             "the scenario's line " + std::to_string(clickLines_[click]) +
                 ": its gauge is not where it was when the clicks were aimed");
}

void PanelSession::DecisionHeightPublished(uint32_t feet) {
    log_.calling = "panel";
    log_.Add("decision-height", "published", std::to_string(feet) + " ft");
}

void PanelSession::GaugeRan(size_t gauge) {
    log_.calling = label(gauge);
    // Reads the clock and frame that `Step` put in the log before the loop ran.
    gauges_->watchers[gauge].Look(log_.clockSeconds, log_.frame, log_.events);
    log_.LookAtSounds();
}

}  // namespace bench

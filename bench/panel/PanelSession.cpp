#include "bench/panel/PanelSession.h"

#include "flight/FrameClock.h"
#include "frame/MouseArea.h"

namespace bench {

Status PanelSession::LoadGauges() {
    gauges_ = std::make_unique<Gauges>();
    gauges_->panel.Furnish(layout_);
    return gauges_->panel.Load(layout_.gauges);
}

Status PanelSession::StartGauges() {
    Panel& panel = gauges_->panel;
    for (size_t i = 0; i < panel.gauges().size(); ++i) {
        log_.calling = label(i);
        if (Status started = panel.Start(i); !started) return started;
        gauges_->watchers.emplace_back(log_.calling, gauges_->host.gauge(panel.gauges()[i].id));
        log_.LookAtSounds();
    }
    return Ok();
}

Status PanelSession::KillGauges() {
    if (!gauges_) return Ok();  // never loaded
    return gauges_->panel.Kill([this](const Panel::Gauge& gauge) {
        log_.calling = gauge.placement.label;
        log_.LookAtSounds();
    });
}

Result<std::string> PanelSession::AimClicks(const flight::Scenario& scenario) {
    Result<flight::PlacedClicks> placed = flight::PlaceClicks(scenario, gauges_->panel.map());
    if (!placed) return placed.error();
    const uint64_t frames = flight::FrameCount(scenario.durationSeconds, loop_.frameRate());
    if (Status timely = flight::CheckClickTimes(scenario, *placed, frames, loop_.frameRate()); !timely) return timely.error();
    loop_.AimClicks(std::move(placed->targets));
    return placed->skipped;
}

Status PanelSession::Step(flight::AircraftSource& aircraft) {
    log_.frame = loop_.frame();
    log_.clockSeconds = loop_.clockSeconds();
    const Status stepped = loop_.Step(aircraft);
    log_.frame = loop_.frame();
    log_.clockSeconds = loop_.clockSeconds();
    return stepped;
}

host::ClickResult PanelSession::Click(int32_t x, int32_t y, uint32_t action) {
    const std::optional<flight::GaugeHit> hit = gauges_->panel.GaugeAt(x, y);
    if (!hit) return host::ClickResult{};
    return loop_.Click(flight::ClickTarget{hit->gauge, frame::Point{hit->x, hit->y}, frame::Point{x, y}}, action);
}

void PanelSession::PlaceGauge(size_t gauge, const PixelRect& area) {
    gauges_->panel.PlaceGauge(gauge, area);
    layout_.gauges.at(gauge) = gauges_->panel.gauges()[gauge].placement;
}

void PanelSession::PlacePlaceholder(size_t placeholder, const PixelRect& area) {
    gauges_->panel.PlacePlaceholder(placeholder, area);
    layout_.placeholders.at(placeholder).area = area;
}

Status PanelSession::Relayout(PanelLayout layout) {
    const auto modules = [](const PanelLayout& panel) {
        std::vector<std::string> paths;
        for (const GaugePlacement& gauge : panel.gauges) paths.push_back(gauge.modulePath);
        return paths;
    };
    const bool sameModules = modules(layout) == modules(layout_);
    layout_ = std::move(layout);
    if (sameModules) {
        gauges_->panel.Relayout(layout_);
        return Ok();
    }
    // Clicks aimed at the old panel's gauges have nowhere to go.
    loop_.AimClicks({});
    const Status killed = loop_.Kill();
    const Status started = loop_.Start();
    return !killed ? killed : started;
}

void PanelSession::EventAnswered(uint32_t id, uint32_t parameter) {
    log_.Add("event", Hex(id), "parameter " + Hex(parameter));
}

void PanelSession::Clicking(const flight::ClickTarget& target, uint32_t action) {
    log_.calling = label(target.gauge);
    // The click comes first in the log, what it set off after it.
    const std::string at = std::to_string(target.panelPixel.x) + "," + std::to_string(target.panelPixel.y);
    clickRow_ = log_.Add(action == frame::kMouseLeftClick ? "click" : "repeat", at, "");
}

void PanelSession::Clicked(const flight::ClickTarget&, const host::ClickResult& result) {
    log_.events.SetDetail(clickRow_, result.hit ? ClickDetail(result) : "no area reacts");
    log_.LookAtSounds();
}

void PanelSession::DecisionHeightPublished(uint32_t feet) {
    log_.calling = "panel";
    log_.Add("decision-height", "published", std::to_string(feet) + " ft");
}

void PanelSession::GaugeRan(size_t gauge) {
    log_.calling = label(gauge);
    gauges_->watchers[gauge].Look(log_.clockSeconds, log_.frame, log_.events);
    log_.LookAtSounds();
}

}  // namespace bench

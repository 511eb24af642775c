#include "bench/panel/PanelSession.h"

#include "bench/panel/FirstPlot.h"
#include "host/SimulatedEvents.h"

namespace bench {

PanelSession::~PanelSession() {
    if (gauges_) (void)gauges_->panel.Kill();
}

Status PanelSession::Start() {
    gauges_ = std::make_unique<Gauges>();
    host::PanelHost& host = gauges_->host;
    Panel& panel = gauges_->panel;
    host::SetRadioDefaults(host.variables());
    host.SetEventHook([this, &host](uint32_t id, uint32_t parameter) {
        host::ApplyEvent(host.variables(), id, parameter);
        log_.Add("event", Hex(id), "parameter " + Hex(parameter));
    });
    panel.Furnish(layout_);
    if (Status loaded = panel.Load(layout_.gauges); !loaded) return loaded;
    for (size_t i = 0; i < panel.gauges().size(); ++i) {
        log_.calling = panel.gauges()[i].placement.label;
        if (Status started = panel.Start(i); !started) return started;
        gauges_->watchers.emplace_back(log_.calling, host.gauge(panel.gauges()[i].id));
        log_.LookAtSounds();
    }
    fresh_ = true;
    return Ok();
}

Status PanelSession::Restart() {
    if (fresh_) return Ok();
    const Status killed = Kill();
    gauges_.reset();
    const Status started = Start();
    return !killed ? killed : started;
}

Status PanelSession::Frame() {
    host::PanelHost& host = gauges_->host;
    const Panel& panel = gauges_->panel;
    const auto round = [&]() -> Status {
        for (size_t i = 0; i < panel.gauges().size(); ++i) {
            log_.calling = panel.gauges()[i].placement.label;
            if (Status ran = host.Frame(panel.gauges()[i].id); !ran) return ran;
            gauges_->watchers[i].Look(log_.clockSeconds, log_.frame, log_.events);
            log_.LookAtSounds();
        }
        return Ok();
    };
    if (Status ran = fresh_ ? RunUntilEveryGaugePlotted(panel, host, round) : round(); !ran) return ran;
    fresh_ = false;
    return Ok();
}

host::ClickResult PanelSession::Click(const Panel::Hit& hit, uint32_t action) {
    const Panel::Gauge& gauge = gauges_->panel.gauges()[hit.gauge];
    log_.calling = gauge.placement.label;
    return gauges_->host.Click(gauge.id, hit.x, hit.y, action);
}

Status PanelSession::Kill() {
    if (!gauges_) return Ok();  // never started
    return gauges_->panel.Kill([this](const Panel::Gauge& gauge) {
        log_.calling = gauge.placement.label;
        log_.LookAtSounds();
    });
}

}  // namespace bench

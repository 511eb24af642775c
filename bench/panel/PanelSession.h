#pragma once
// A panel's gauges flown as `gaugebench run` and the live window both fly
// them: every gauge of a layout loaded into one host and flown through the
// one flight loop (flight/FlightLoop.h), with what the gauges' calls do,
// show and sound going into the event log.
//
// Both commands set up the rest of the panel around it, and start it, in
// one start-up (RunningPanel.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/panel/Panel.h"
#include "bench/panel/PanelLayout.h"
#include "bench/watch/GaugeWatcher.h"
#include "bench/watch/PanelLog.h"
#include "flight/FlightLoop.h"
#include "host/PanelHost.h"

namespace bench {

// Gauges still running when the session goes are killed, so that a run or
// session that ends early still frees their sounds and the ADI closes (and
// so removes) its shared block.
class PanelSession : private flight::Cockpit, private flight::FlightWatcher {
public:
    PanelSession(PanelLayout layout, PanelLog& log, double frameRate)
        : layout_(std::move(layout)), log_(log), loop_(*this, *this, frameRate) {}
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    // A host of its own at the simulator's start state, the gauges' events
    // answered and logged; the panel at least the layout's windows, every
    // module loaded and every gauge started and watched.
    Status Start() { return loop_.Start(); }
    // See FlightLoop::Restart.
    Status Restart() { return loop_.Restart(); }
    // The scenario's clicks aimed at this panel's gauges, for the frames a
    // ScenarioFlight of it flies next: the clicks this panel cannot take, in
    // one sentence (empty when none is); or the first click no panel could
    // take, or that comes after the scenario's last frame.
    Result<std::string> AimClicks(const flight::Scenario& scenario);
    // One frame of the flight, flown by `aircraft`. The log stands at the
    // frame while it is flown, and at the next one after it.
    Status Step(flight::AircraftSource& aircraft);
    // A click at a panel pixel with a host mouse action, as the mouse makes
    // it: it reaches the gauge on top there, which is the caller of the rows
    // the click makes; it reaches nothing off the gauges.
    host::ClickResult Click(int32_t x, int32_t y, uint32_t action);
    // Kills every gauge still running; the sounds each stops are logged.
    Status Kill() { return loop_.Kill(); }

    // Edit mode: the gauge or placeholder of a panel file's line placed
    // anew while the gauges fly, as a drag goes. The layout stays as it was
    // read: the drag's end lays the panel out from the edited text.
    void PlaceLine(int line, const PixelRect& area);
    const PanelLayout& layout() const { return layout_; }
    // The panel laid out anew (its file read again) while the flight goes
    // on (see Panel::Rearrange): a gauge whose module the layout still
    // places keeps running with its state and its watcher, whatever its new
    // place in the drawing order; one whose module left is killed (the
    // sounds it stops logged) and unloaded; a module new to the panel is
    // loaded and its gauge started and watched, as at the start, and runs
    // from the next frame. When a module cannot be loaded nothing changes
    // and that is returned. Scenario clicks aimed at the gauges are dropped
    // unless every gauge keeps its index, each with a row of its own when
    // it falls due. A fault in killing a gauge that
    // left, else in starting a new one, is returned once every gauge has
    // its watcher.
    Status Relayout(PanelLayout layout);

    // Started and not yet run a frame.
    bool fresh() const { return loop_.fresh(); }
    const flight::FlightLoop& loop() const { return loop_; }
    host::PanelHost& host() override { return gauges_->host; }
    const host::PanelHost& host() const { return gauges_->host; }
    const Panel& panel() const { return gauges_->panel; }

private:
    // What a restart makes anew; the panel and the watchers refer to the host.
    struct Gauges {
        host::PanelHost host;
        Panel panel{host};
        std::vector<GaugeWatcher> watchers;
    };

    // The cockpit the loop flies.
    Status LoadGauges() override;
    size_t gaugeCount() const override { return gauges_->panel.gauges().size(); }
    host::GaugeId gaugeId(size_t gauge) const override { return gauges_->panel.gauges()[gauge].id; }
    Status StartGauges() override;
    Status KillGauges() override;
    // Starts one gauge and adds its watcher to `watchers`, even when the
    // start fails, so that the watchers stay aligned with the gauges.
    Status StartGauge(size_t gauge, std::vector<GaugeWatcher>& watchers);
    // Logs the sounds a gauge stopped as it was killed.
    void SoundsStopped(const Panel::Gauge& gauge);
    // What the log keeps of the flight.
    void EventAnswered(uint32_t id, uint32_t parameter) override;
    void Clicking(const flight::ClickTarget& target, uint32_t action) override;
    void Clicked(const flight::ClickTarget& target, const host::ClickResult& result) override;
    void ClickDropped(size_t click) override;
    void DecisionHeightPublished(uint32_t feet) override;
    void GaugeRan(size_t gauge) override;

    const std::string& label(size_t gauge) const { return gauges_->panel.gauges()[gauge].placement.label; }

    PanelLayout layout_;
    PanelLog& log_;
    std::unique_ptr<Gauges> gauges_;
    size_t clickRow_ = 0;  // the row of the click being made
    std::vector<int> clickLines_;  // the scenario line of each click aimed
    // Declared last: it kills the gauges while the rest still stands.
    flight::FlightLoop loop_;
};

}  // namespace bench

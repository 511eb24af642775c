#pragma once
// The one flight of a panel's gauges, which `gaugebench run`, `gaugebench
// live` and `gaugehost trace` all fly, so that what ships, what the trace
// shows and what the bench shows rest on the same rules:
//
//   start   the host at the simulator's start state, the gauges' events
//           answered as the simulator answers them, every gauge started;
//   frame   the audio clock set to the frame's time, the scenario clicks
//           due made (or, where their gauge is gone, told dropped), the
//           aircraft flown, and every gauge updated and
//           drawn; a panel's first frame runs its gauges until each has
//           plotted, all at the same moment, so that the first picture
//           shows them as they plot;
//   kill    every gauge started, on every path, fault or not.
//
// Each of them watches the flight (FlightWatcher) and writes what it
// wants of it: the trace its lines, the bench its rows, pictures and sounds.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "flight/ClickPlan.h"
#include "flight/SimulatedAircraft.h"
#include "host/PanelHost.h"

namespace flight {

// The gauges a flight flies, loaded into one host of their own.
class Cockpit {
public:
    virtual ~Cockpit() = default;
    // A fresh host with every gauge's module loaded into it; the flight
    // sets its state and hooks its events before any gauge starts.
    virtual Status LoadGauges() = 0;
    virtual host::PanelHost& host() = 0;
    virtual size_t gaugeCount() const = 0;
    // In drawing order, as a click plan numbers them.
    virtual host::GaugeId gaugeId(size_t gauge) const = 0;
    // Starts every gauge, in drawing order.
    virtual Status StartGauges() = 0;
    // Kills every gauge started and not yet killed: the first fault, every
    // gauge killed all the same.
    virtual Status KillGauges() = 0;
};

// What the flight tells the one who watches it, as it happens.
class FlightWatcher {
public:
    virtual ~FlightWatcher() = default;
    // A gauge sent an event, before and after the aircraft answered it.
    virtual void EventSent(uint32_t /*id*/, uint32_t /*parameter*/) {}
    virtual void EventAnswered(uint32_t /*id*/, uint32_t /*parameter*/) {}
    // A click about to reach a gauge, with a host mouse action, and what it did.
    virtual void Clicking(const ClickTarget& /*target*/, uint32_t /*action*/) {}
    virtual void Clicked(const ClickTarget& /*target*/, const host::ClickResult& /*result*/) {}
    // A scenario click fell due with no target left for it on this cockpit
    // (the gauges changed since the clicks were aimed), so it is not made.
    // Every watcher says so: no click goes without a word.
    virtual void ClickDropped(size_t click) = 0;
    virtual void DecisionHeightPublished(uint32_t /*feet*/) {}
    // A gauge has run one update and draw.
    virtual void GaugeRan(size_t /*gauge*/) {}
};

// Where the aircraft's state comes from, frame by frame: a scenario played
// from its start (ScenarioFlight), or live's keys.
class AircraftSource {
public:
    virtual ~AircraftSource() = default;
    // The scenario's clicks due at this frame, as the range [first, end) of
    // its clicks; asked before the aircraft moves.
    virtual std::pair<size_t, size_t> DueClicks() = 0;
    // Sets the host variables to this frame's state and moves on to the next
    // frame: the decision height published, if one was.
    virtual Result<std::optional<uint32_t>> Fly(host::VariableStore& variables) = 0;
};

// A scenario played from its start: frame k at FrameSeconds(k), each setting
// applied at the first frame at or after its keyframe, each click made at the
// first frame at or after its time.
class ScenarioFlight : public AircraftSource {
public:
    ScenarioFlight(const Scenario& scenario, double frameRate) : scenario_(scenario), frameRate_(frameRate) {}

    std::pair<size_t, size_t> DueClicks() override;
    Result<std::optional<uint32_t>> Fly(host::VariableStore& variables) override;

    // The scenario's time at the frame to fly next.
    double seconds() const;
    const Scenario& scenario() const { return scenario_; }

private:
    const Scenario& scenario_;
    const double frameRate_;
    SimulatedAircraft aircraft_{scenario_};
    uint64_t frame_ = 0;
    size_t nextClick_ = 0;
};

class FlightLoop {
public:
    FlightLoop(Cockpit& cockpit, FlightWatcher& watcher, double frameRate)
        : cockpit_(cockpit), watcher_(watcher), frameRate_(frameRate) {}
    // Kills the gauges still running.
    ~FlightLoop() { (void)Kill(); }
    FlightLoop(const FlightLoop&) = delete;
    FlightLoop& operator=(const FlightLoop&) = delete;

    Status Start();
    // The gauges killed and started afresh, as the simulator starts a new
    // flight. The cockpit goes further and loads the modules anew into a new
    // host, since a module keeps its own state (the radio's active sides and
    // tuned frequencies) from load to unload, and a replay must meet the
    // gauges as the first start did. Gauges that have not run a frame yet
    // are fresh already and stay. A failed kill is returned before a failed
    // start.
    Status Restart();

    // The targets of the scenario clicks the source will make due, in the
    // scenario's order; none for a click this panel cannot take, which is
    // skipped. A click due beyond the targets, or aimed at a gauge the
    // cockpit no longer has, is dropped and the watcher told.
    void AimClicks(std::vector<std::optional<ClickTarget>> targets) { targets_ = std::move(targets); }

    // One frame at the flight's clock, flown by `aircraft`.
    Status Step(AircraftSource& aircraft);

    // A click on a gauge's own pixel with a host mouse action: the one way a
    // click reaches a gauge, the scenario's and the mouse's alike. The
    // sounds it starts stand at the clock of the frame to fly next, the
    // frame its log row is stamped with.
    host::ClickResult Click(const ClickTarget& target, uint32_t action);

    Status Kill();

    // The frame to fly next, counted from the start, and its time.
    uint64_t frame() const { return frame_; }
    double clockSeconds() const;
    double frameRate() const { return frameRate_; }
    // Started and not yet run a frame.
    bool fresh() const { return fresh_; }
    bool running() const { return running_; }

private:
    Status RunGauges();

    Cockpit& cockpit_;
    FlightWatcher& watcher_;
    const double frameRate_;
    std::vector<std::optional<ClickTarget>> targets_;
    uint64_t frame_ = 0;
    bool running_ = false;
    bool fresh_ = false;
};

}  // namespace flight

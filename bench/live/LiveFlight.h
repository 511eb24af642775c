#pragma once
// The flight behind the live panel: either the keys fly the aircraft, or a
// scenario plays from its start, clicks included, until it ends or a key
// takes over. Both go through the bench's simulated aircraft, so the host
// variables and the published decision height are those of a headless run.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "bench/live/ManualFlight.h"
#include "flight/Scenario.h"
#include "flight/SimulatedAircraft.h"
#include "host/VariableStore.h"

namespace bench {

class LiveFlight {
public:
    // Flies by hand from the scenario's opening state (its settings at time
    // 0 included); StartScenario plays the scenario itself.
    explicit LiveFlight(flight::Scenario scenario);
    LiveFlight(const LiveFlight&) = delete;
    LiveFlight& operator=(const LiveFlight&) = delete;

    void StartScenario();
    void TogglePause() { paused_ = !paused_; }
    // A flight command; during a scenario the keys take over from where it
    // stands. Other commands do nothing here.
    void Steer(LiveCommand command);

    // What one simulator frame of `frameSeconds` brings. While paused the
    // aircraft and the scenario stand still and nothing is due.
    struct Frame {
        std::vector<flight::ScenarioClick> clicks;  // scenario clicks that fall due
        size_t firstClick = 0;              // the scenario's index of the first of them
        std::optional<uint32_t> publishedDecisionHeightFeet;
    };
    Result<Frame> Advance(host::VariableStore& variables, double frameSeconds);

    bool flyingScenario() const { return flyingScenario_; }
    bool paused() const { return paused_; }
    double scenarioSeconds() const { return scenarioFrames_ * frameSeconds_; }
    const flight::Scenario& scenario() const { return scenario_; }
    // The state the keys fly; during a scenario, where it stood when it was
    // last taken over.
    const ManualFlight& manual() const { return manual_; }
    double decisionHeightFeet() const;
    // By hand, the one the keys set; in a scenario, its climb or sink over
    // the last second.
    double verticalSpeedFeetPerMinute() const;

private:
    void TakeOver();
    void HoldManualState();
    double manualSeconds() const { return manualFrames_ * frameSeconds_; }

    flight::Scenario scenario_;
    flight::Scenario manualTrack_;  // the manual state as held keyframes, flown by its own aircraft
    flight::SimulatedAircraft scenarioAircraft_{scenario_};
    flight::SimulatedAircraft manualAircraft_{manualTrack_};
    ManualFlight manual_;
    bool flyingScenario_ = false;
    bool paused_ = false;
    // Clocks in whole frames, so that times land on keyframes exactly.
    uint64_t scenarioFrames_ = 0;
    uint64_t manualFrames_ = 0;
    double frameSeconds_ = 0;
    double lastFlownSeconds_ = -1;  // the flown track's time at the last frame; -1 before its first
    size_t nextClick_ = 0;
};

}  // namespace bench

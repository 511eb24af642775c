#pragma once
// The flight behind the live panel: either the keys fly the aircraft, or a
// scenario plays from its start, clicks included, until it ends or a key
// takes over. Both are played as every flight plays a scenario
// (flight::ScenarioFlight, the keys' state held as keyframes), so the frame
// clock, the host variables and the published decision height are those of
// a headless run.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "bench/live/ManualFlight.h"
#include "flight/FlightLoop.h"
#include "flight/Scenario.h"
#include "host/VariableStore.h"

namespace bench {

// Both sources of the aircraft's state the live panel has, as one: the keys,
// or a scenario played (through flight::ScenarioFlight, as every flight
// plays one).
class LiveFlight : public flight::AircraftSource {
public:
    // Flies by hand from the scenario's opening state (its settings at time
    // 0 included); StartScenario plays the scenario itself.
    LiveFlight(flight::Scenario scenario, double frameRate);
    LiveFlight(const LiveFlight&) = delete;
    LiveFlight& operator=(const LiveFlight&) = delete;

    void StartScenario();
    void TogglePause() { paused_ = !paused_; }
    // A flight command; during a scenario the keys take over from where it
    // stands. Other commands do nothing here.
    void Steer(LiveCommand command);

    // One simulator frame. While paused the aircraft and the scenario stand
    // still and nothing is due; past its end the scenario hands the aircraft
    // back to the keys.
    std::pair<size_t, size_t> DueClicks() override;
    Result<std::optional<uint32_t>> Fly(host::VariableStore& variables) override;

    bool flyingScenario() const { return flyingScenario_; }
    bool paused() const { return paused_; }
    double scenarioSeconds() const { return played_ ? played_->seconds() : 0; }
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

    flight::Scenario scenario_;
    const double frameRate_;
    // The manual state as held keyframes, played as every scenario is: its
    // clock in whole frames, a setting acting at the first frame at or after
    // its keyframe.
    flight::Scenario manualTrack_;
    flight::ScenarioFlight manualFlight_{manualTrack_, frameRate_};
    std::optional<flight::ScenarioFlight> played_;  // the scenario, once played
    ManualFlight manual_;
    bool flyingScenario_ = false;
    bool paused_ = false;
};

}  // namespace bench

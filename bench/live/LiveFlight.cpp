/*
 * Feeds the panel one frame at a time from either a played scenario or a state flown by hand, with
 * flyingScenario_ choosing which. Flying by hand writes its state as keyframes into manualTrack_,
 * which manualFlight_ plays, so both sources go through the same playback. Keys change manual_
 * first, and HoldManualState then writes it into the track for the next frame. TakeOver leads from
 * the scenario back to the keys, sampling the scenario where it stands.
 */
#include "bench/live/LiveFlight.h"

#include <algorithm>

namespace bench {

using namespace flight;

namespace {

// The manual track holds flight quantities from this keyframe on.
constexpr double kHeldFrom = 0;

bool IsFlightQuantity(Quantity quantity) { return !Info(quantity).setting; }

// The scenario's climb or sink over the second before `atSeconds`.
double ScenarioVerticalSpeed(const Scenario& scenario, double atSeconds) {
    const double before = std::max(0.0, atSeconds - 1.0);
    // At time 0 there is no earlier moment to compare with, and the division below would be by
    // zero. Within the first second the span is shorter: 10 feet climbed by 0.5 s gives 10 / 0.5 *
    // 60 = 1200 feet per minute.
    if (atSeconds <= before) return 0;
    const double climbedFeet = scenario.ValueAt(Quantity::Altitude, atSeconds) - scenario.ValueAt(Quantity::Altitude, before);
    return climbedFeet / (atSeconds - before) * 60.0;
}

}  // namespace

LiveFlight::LiveFlight(Scenario scenario, double frameRate) : scenario_(std::move(scenario)), frameRate_(frameRate) {
    manualTrack_.source = "manual";
    manualTrack_.durationSeconds = kMaxScenarioSeconds;
    for (size_t q = 0; q < kQuantityCount; ++q) {
        const auto quantity = static_cast<Quantity>(q);
        if (IsFlightQuantity(quantity)) continue;
        // The opening settings (radios, lamps, decision height) act at the first frame.
        for (const Keyframe& keyframe : scenario_.tracks[q]) {
            if (keyframe.timeSeconds <= 0) manualTrack_.tracks[q].push_back(Keyframe{kHeldFrom, keyframe.value});
        }
    }
    // played_ is still empty, so this samples the scenario at 0; flyingScenario_ is false, so the
    // settings just added survive.
    TakeOver();
}

double LiveFlight::decisionHeightFeet() const {
    return flyingScenario_ ? scenario_.ValueAt(Quantity::DecisionHeight, scenarioSeconds()) : manual_.decisionHeightFeet;
}

double LiveFlight::verticalSpeedFeetPerMinute() const {
    return flyingScenario_ ? ScenarioVerticalSpeed(scenario_, scenarioSeconds()) : manual_.verticalSpeedFeetPerMinute;
}

void LiveFlight::StartScenario() {
    flyingScenario_ = true;
    played_.emplace(scenario_, frameRate_);
}

void LiveFlight::TakeOver() {
    // The clock may have passed the end when Fly calls this: a 60 s scenario standing at 60.02 is
    // sampled at 60.
    const double at = std::min(scenarioSeconds(), scenario_.durationSeconds);
    manual_.pitchDegrees = scenario_.ValueAt(Quantity::Pitch, at);
    manual_.bankDegrees = scenario_.ValueAt(Quantity::Bank, at);
    manual_.altitudeFeet = scenario_.ValueAt(Quantity::Altitude, at);
    manual_.groundFeet = scenario_.ValueAt(Quantity::Ground, at);
    manual_.decisionHeightFeet = scenario_.ValueAt(Quantity::DecisionHeight, at);
    // Carry on climbing or sinking as the scenario did.
    manual_.verticalSpeedFeetPerMinute = std::clamp(ScenarioVerticalSpeed(scenario_, at), -kMaxVerticalSpeedFeetPerMinute,
                                                    kMaxVerticalSpeedFeetPerMinute);
    for (size_t q = 0; q < kQuantityCount; ++q) {
        const auto quantity = static_cast<Quantity>(q);
        if (IsFlightQuantity(quantity)) manualTrack_.tracks[q] = {Keyframe{kHeldFrom, scenario_.ValueAt(quantity, at)}};
    }
    HoldManualState();
    if (flyingScenario_) {
        // The settings stay as the scenario and the gauges left them.
        for (size_t q = 0; q < kQuantityCount; ++q) {
            if (!IsFlightQuantity(static_cast<Quantity>(q))) manualTrack_.tracks[q].clear();
        }
    }
    // Cleared last, because the test above uses it to tell a real takeover from the constructor's
    // call.
    flyingScenario_ = false;
}

void LiveFlight::HoldManualState() {
    const auto hold = [&](Quantity quantity, double value) {
        manualTrack_.tracks[static_cast<size_t>(quantity)] = {Keyframe{kHeldFrom, value}};
    };
    hold(Quantity::Pitch, manual_.pitchDegrees);
    hold(Quantity::Bank, manual_.bankDegrees);
    hold(Quantity::Altitude, manual_.altitudeFeet);
    hold(Quantity::Ground, manual_.groundFeet);
}

void LiveFlight::Steer(LiveCommand command) {
    if (!IsFlightCommand(command)) return;
    // Taking over first makes the key's change start from the scenario's present state, not from
    // an old manual_.
    if (flyingScenario_) TakeOver();
    if (bench::Steer(manual_, command)) {
        // A setting acts at its keyframe: the next frame publishes it.
        manualTrack_.tracks[static_cast<size_t>(Quantity::DecisionHeight)].push_back(
            Keyframe{manualFlight_.seconds(), manual_.decisionHeightFeet});
    }
    HoldManualState();
}

std::pair<size_t, size_t> LiveFlight::DueClicks() {
    if (paused_ || !flyingScenario_) return {0, 0};
    return played_->DueClicks();
}

Result<std::optional<uint32_t>> LiveFlight::Fly(host::VariableStore& variables) {
    if (paused_) return std::optional<uint32_t>();
    if (flyingScenario_) {
        Result<std::optional<uint32_t>> flown = played_->Fly(variables);
        // Checked after the frame, so this frame's result is still the scenario's and the keys fly
        // from the next one.
        if (scenarioSeconds() > scenario_.durationSeconds) TakeOver();
        return flown;
    }
    Result<std::optional<uint32_t>> flown = manualFlight_.Fly(variables);
    // The state moves on only after its frame is flown, so the first frame by hand is not already
    // a step ahead.
    FlyOn(manual_, 1.0 / frameRate_);
    HoldManualState();
    return flown;
}

}  // namespace bench

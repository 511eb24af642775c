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
    if (atSeconds <= before) return 0;
    const double climbedFeet = scenario.ValueAt(Quantity::Altitude, atSeconds) - scenario.ValueAt(Quantity::Altitude, before);
    return climbedFeet / (atSeconds - before) * 60.0;
}

}  // namespace

LiveFlight::LiveFlight(Scenario scenario) : scenario_(std::move(scenario)) {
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
    scenarioFrames_ = 0;
    lastFlownSeconds_ = -1;
    nextClick_ = 0;
}

void LiveFlight::TakeOver() {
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
        lastFlownSeconds_ = manualSeconds();
    }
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
    if (flyingScenario_) TakeOver();
    if (bench::Steer(manual_, command)) {
        // A setting acts at its keyframe: the next frame publishes it.
        manualTrack_.tracks[static_cast<size_t>(Quantity::DecisionHeight)].push_back(
            Keyframe{std::max(manualSeconds(), lastFlownSeconds_ + 1e-9), manual_.decisionHeightFeet});
    }
    HoldManualState();
}

Result<LiveFlight::Frame> LiveFlight::Advance(host::VariableStore& variables, double frameSeconds) {
    Frame frame;
    if (paused_) return frame;
    frameSeconds_ = frameSeconds;
    Result<std::optional<uint32_t>> flown = std::optional<uint32_t>();
    if (flyingScenario_) {
        const double now = scenarioSeconds();
        frame.firstClick = nextClick_;
        for (; nextClick_ < scenario_.clicks.size() && scenario_.clicks[nextClick_].timeSeconds <= now; ++nextClick_) {
            frame.clicks.push_back(scenario_.clicks[nextClick_]);
        }
        flown = scenarioAircraft_.Fly(variables, lastFlownSeconds_, now);
        lastFlownSeconds_ = now;
        ++scenarioFrames_;
        // Past its end the scenario hands the aircraft back to the keys.
        if (scenarioSeconds() > scenario_.durationSeconds) TakeOver();
    } else {
        const double now = manualSeconds();
        flown = manualAircraft_.Fly(variables, lastFlownSeconds_, now);
        lastFlownSeconds_ = now;
        ++manualFrames_;
        FlyOn(manual_, frameSeconds);
        HoldManualState();
    }
    if (!flown) return flown.error();
    frame.publishedDecisionHeightFeet = *flown;
    return frame;
}

}  // namespace bench

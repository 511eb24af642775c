#include "adi/UpdateCycle.h"

#include "frame/RadioAltitude.h"
#include "platform/FloatPrecision.h"

using namespace frame;

namespace adi {
namespace {

// Decides one of the announced flags and tells whether its click is due.
bool Announce(AdiState& state, WarningFlag flag, bool shown) {
    const Announced now = shown ? Announced::kShown : Announced::kHidden;
    if (state.lastAnnounced[flag] == now) return false;
    state.lastAnnounced[flag] = now;
    return true;
}

// Variable 61 less variable 116, a 64-bit double on every float unit: the
// SPD DEV flag decides at ±50 knots.
double SpeedDeviation(double speed, double subtractedSpeed) {
    const platform::DoubleArithmetic doubles;
    return doubles.Out(doubles.In(speed) - doubles.In(subtractedSpeed));
}

}  // namespace

void StepCounters(AdiState& state) {
    if (state.startupCount < kStartupCalls) ++state.startupCount;
    if (state.testActive) ++state.testCount;
    if (state.testCount == kTestCalls) {
        state.testActive = false;
        state.testCount = 0;
    }
    if (state.dhHold) ++state.dhHoldCount;
    if (state.dhHoldCount == kDhHoldCalls) {
        state.dhHold = false;
        state.dhHoldCount = 0;
        state.dhLight = false;
    }
}

void TakeReadings(AdiState& state, const StandAloneReadings& readings) {
    state.speedDeviation = SpeedDeviation(readings.speed, readings.subtractedSpeed);
    state.radioAltitudeFeet = RadioAltitudeFeet(readings.altitudeMetres, readings.groundElevation256thsMetre);
    // The stored double against a whole number of feet: exact on every unit.
    if (static_cast<double>(state.decisionHeightFeet) >= state.radioAltitudeFeet) {
        state.dhFlashCount = (state.dhFlashCount + 1) % kDhFlashPhases;
    }
}

FlagOutcome RunFlagSteps(AdiState& state, double glideSlopeSignal, int32_t navSignal) {
    state.navSignal = navSignal;
    FlagOutcome outcome{{true, true, true, true}, 0};
    if (state.testActive) {
        if (!state.testClicked) {
            state.testClicked = true;
            outcome.clicks = 1;
        }
        return outcome;
    }
    outcome.shown[kGlideSlopeFlag] = glideSlopeSignal == 0.0;
    outcome.shown[kSpeedDeviationFlag] = state.speedOutOfRange;
    outcome.shown[kNavFlag] = state.navSignal == 0;
    outcome.shown[kRateOfTurnFlag] = false;
    // The announced flags come first in WarningFlag, in the order they click.
    for (size_t flag = 0; flag < kAnnouncedFlagCount; ++flag) {
        if (Announce(state, static_cast<WarningFlag>(flag), outcome.shown[flag])) ++outcome.clicks;
    }
    return outcome;
}

void StartSelfTest(AdiState& state) {
    state.testCount = 0;
    state.testActive = true;
    state.testClicked = false;
}

}  // namespace adi

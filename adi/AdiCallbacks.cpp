/*
 * Turns host readings into the numbers the elements are drawn from, and passes mouse clicks on to
 * the state functions. Most callbacks only pair a reading with its rule or limit from the pointer
 * code. SpeedValue also updates the out-of-range latch, and DhLightValue also runs the callouts
 * and plays their sounds. All of them that need state share adiModule, so they see what the last
 * update stored there.
 */
#include "adi/AdiCallbacks.h"

#include "adi/AdiModule.h"
#include "adi/DhLight.h"
#include "adi/Pointers.h"
#include "adi/UpdateCycle.h"

using namespace frame;

namespace adi {

double GAUGE_CALL BankPointerValue(HostVariable* bank) {
    return AttitudeValue(adiModule.state, kBankPointerRule, bank->value.asDouble);
}
double GAUGE_CALL SpherePitchValue(HostVariable* pitch) {
    return AttitudeValue(adiModule.state, kSpherePitchRule, pitch->value.asDouble);
}
double GAUGE_CALL SphereTurnValue(HostVariable* bank) {
    return AttitudeValue(adiModule.state, kSphereTurnRule, bank->value.asDouble);
}
double GAUGE_CALL LocalizerValue(HostVariable* deviation) {
    return ZeroOutsideBand(deviation->value.asDouble, kLocalizerLimit);
}
double GAUGE_CALL GlideSlopeValue(HostVariable* deviation) {
    return ZeroOutsideBand(deviation->value.asDouble, kGlideSlopeLimit);
}
double GAUGE_CALL BallValue(HostVariable* position) { return ZeroOutsideBand(position->value.asDouble, kBallLimit); }
double GAUGE_CALL RateOfTurnValue(HostVariable* rate) {
    return ZeroOutsideBand(rate->value.asDouble, kRateOfTurnLimit);
}
double GAUGE_CALL SpeedValue(HostVariable*) { return SpeedPointerValue(adiModule.state); }

double GAUGE_CALL DhLightValue(HostVariable*) {
    AdiState& state = adiModule.state;
    const FiredCallouts fired =
        RunCallouts(adiModule.callouts, state.radioAltitudeFeet, state.decisionHeightFeet, state.startupCount);
    // With a decision height of 500, a descent from 510 to 499 sets bits 0 and 3, so both the
    // minimums and the 500 sound are requested, in table order.
    for (size_t i = 0; i < kCalloutCount; ++i) {
        if ((fired >> i & 1) != 0) PlayAdiSound(kCallouts[i].sound);
    }
    return EvaluateDhLight(state) ? 1.0 : 0.0;
}

// The host does nothing with the TEST button's result.
uint32_t GAUGE_CALL TestAreaHandler(uint32_t, uint32_t) {
    StartSelfTest(adiModule.state);
    return 0;
}

uint32_t GAUGE_CALL DhLightAreaHandler(uint32_t, uint32_t) {
    HoldDhLight(adiModule.state);
    return 1;
}

}  // namespace adi

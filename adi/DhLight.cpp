/*
 * Decides whether the decision-height light is lit, from the radio altitude, the flash phase and
 * the hold that a click starts.
 */
#include "adi/DhLight.h"

namespace adi {

bool DhLightInWindow(double radioAltitudeFeet, uint32_t decisionHeightFeet) {
    const auto topFeet = static_cast<double>(decisionHeightFeet);
    // A decision height of 150 gives -50 here, where unsigned arithmetic would wrap.
    const auto bottomFeet = static_cast<double>(int64_t{decisionHeightFeet} - kDhWindowFeet);
    return radioAltitudeFeet <= topFeet && radioAltitudeFeet >= bottomFeet;
}

bool EvaluateDhLight(AdiState& state) {
    // Window and phase are skipped, so the light keeps the lit state HoldDhLight stored.
    if (state.dhHold) return state.dhLight;
    state.dhLight = DhLightInWindow(state.radioAltitudeFeet, state.decisionHeightFeet) &&
                    state.dhFlashCount <= kDhLastLitPhase;
    return state.dhLight;
}

void HoldDhLight(AdiState& state) {
    state.dhHoldCount = 0;
    state.dhHold = true;
    state.dhLight = true;
}

}  // namespace adi

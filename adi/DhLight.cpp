#include "adi/DhLight.h"

namespace adi {

bool DhLightInWindow(double radioAltitudeFeet, uint32_t decisionHeightFeet) {
    const auto decisionHeight = static_cast<double>(decisionHeightFeet);
    return radioAltitudeFeet <= decisionHeight && radioAltitudeFeet >= decisionHeight - kDhWindowFeet;
}

bool EvaluateDhLight(AdiState& state) {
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

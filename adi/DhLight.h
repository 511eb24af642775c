#pragma once
// The decision-height light: it flashes while the aircraft is at or below the
// decision height and no more than 200 feet under it, and a click on it holds
// it lit for a while.
#include "adi/AdiState.h"

namespace adi {

constexpr double kDhWindowFeet = 200.0;
constexpr uint32_t kDhLastLitPhase = 2;  // phases 0 to 2 lit, 3 to 5 dark

// The window's lower edge is taken in floating point, so for a decision
// height under 200 feet it lies below the ground and the light flashes all
// the way down to touchdown.
bool DhLightInWindow(double radioAltitudeFeet, uint32_t decisionHeightFeet);

// The light's state at an evaluation: the held state while held, else lit in
// the window during the lit phases. Stores it in `dhLight`.
bool EvaluateDhLight(AdiState& state);

// A click on the light: lit from now on, for the hold's length.
void HoldDhLight(AdiState& state);

}  // namespace adi

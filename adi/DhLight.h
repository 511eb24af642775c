#pragma once
// The decision-height light: it flashes while the aircraft is at or below the
// decision height and no more than 200 feet under it, and a click on it holds
// it lit for a while.
#include "adi/AdiState.h"

namespace adi {

constexpr int64_t kDhWindowFeet = 200;
constexpr uint32_t kDhLastLitPhase = 2;  // phases 0 to 2 lit, 3 to 5 dark

// The window's edges are whole feet, the lower one taken as a signed
// number: for a decision height under 200 feet it lies below the ground and
// the light flashes all the way down to touchdown. The edges are worked out
// in integers and only then made doubles, so they are exact on every float
// unit and the radio altitude's stored double alone decides.
//
// With the aircraft on the runway the radio altitude is nominally 0, the
// lower edge for a decision height of 200 feet. The host's heights, metres
// from feet, bring it back a few 1e-16 feet either side of 0 (below at most
// whole-foot field elevations). The light follows that value as the formula
// gives it, the same on every build: it flashes where the value is 0 or
// above and stays dark just below. Clamping or rounding the radio altitude
// would change the value every other decision takes too.
bool DhLightInWindow(double radioAltitudeFeet, uint32_t decisionHeightFeet);

// The light's state at an evaluation: the held state while held, else lit in
// the window during the lit phases. Stores it in `dhLight`.
bool EvaluateDhLight(AdiState& state);

// A click on the light: lit from now on, for the hold's length.
void HoldDhLight(AdiState& state);

}  // namespace adi

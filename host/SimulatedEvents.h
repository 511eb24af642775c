#pragma once
// How the simulated aircraft answers the events the gauges send: a tuning
// event sets its radio's variable to the BCD parameter, a push-button event
// toggles its lamp variable between 0 and 1, and each transponder knob steps
// its digit of the code (digits 0 to 7, wrapping).
#include <cstdint>

#include "host/VariableStore.h"

namespace simulated {

// Radio variables and the events that act on them.
constexpr uint32_t kCommFrequency = 23;
constexpr uint32_t kNav1Frequency = 24;
constexpr uint32_t kNav2Frequency = 27;
constexpr uint32_t kAdfFrequency = 16;
constexpr uint32_t kTransponderCode = 38;
constexpr uint32_t kNav1Ident = 26;
constexpr uint32_t kNav2Ident = 29;
constexpr uint32_t kAdfIdent = 21;

// Applies one event; returns false for events that change nothing here.
bool ApplyEvent(VariableStore& variables, uint32_t eventId, uint32_t parameter);

// The radio variables as a freshly started aircraft holds them.
void SetRadioDefaults(VariableStore& variables);

}  // namespace simulated

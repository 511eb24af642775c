#pragma once
// How the simulated aircraft answers the events the gauges send: a tuning
// event sets its radio's variable to the BCD parameter, a push-button event
// toggles its lamp variable between 0 and 1, and each transponder knob steps
// its digit of the code (digits 0 to 7, wrapping).
#include <cstdint>

#include "host/VariableStore.h"

namespace host {

// Applies one event; returns false for events that change nothing here.
bool ApplyEvent(VariableStore& variables, uint32_t eventId, uint32_t parameter);

// The radio variables as the simulator starts them (frame/HostRadios.h), the
// one start state of every flight: a scenario's settings act after it.
void SetRadioDefaults(VariableStore& variables);

}  // namespace host

/*
 * Answers gauge events by writing to the variable store. ApplyEvent searches the radio table first
 * and then the transponder's step events, and the first match changes one variable and ends the
 * search. SetRadioDefaults writes the start values. Nothing is kept here between calls, so every
 * step or toggle works from what the store holds.
 */
#include "host/SimulatedEvents.h"

#include "frame/HostRadios.h"

using namespace frame;

namespace host {
namespace {

constexpr uint32_t kDigitValues = 8;  // a transponder digit runs from 0 to 7

// Any value but exactly 1.0 turns into 1.0, so a lamp that was never set, which reads as 0.0,
// lights on its first toggle.
void ToggleLamp(VariableStore& variables, uint32_t lamp) {
    variables.SetDouble(lamp, variables.Number(lamp) == 1.0 ? 0.0 : 1.0);
}

// Steps the transponder digit `fromRight` places from the right, wrapping.
void StepDigit(VariableStore& variables, uint32_t variable, uint32_t fromRight) {
    const auto code = static_cast<uint32_t>(variables.Int(variable));
    const uint32_t shift = 4 * fromRight;
    // Each digit fills four bits: 0x1273 with fromRight 1 has digit 7, which wraps to 0 and gives
    // 0x1203. The remainder also brings a stored 8 or 9 into range before the step.
    const uint32_t digit = ((code >> shift) & 0xF) % kDigitValues;
    const uint32_t stepped = (digit + 1) % kDigitValues;
    variables.SetInt(variable, static_cast<int32_t>((code & ~(0xFu << shift)) | stepped << shift));
}

}  // namespace

bool ApplyEvent(VariableStore& variables, uint32_t eventId, uint32_t parameter) {
    for (const HostRadio& radio : kHostRadios) {
        if (eventId == radio.tuningEvent) {
            variables.SetInt(radio.variable, static_cast<int32_t>(parameter));
            return true;
        }
        // An identEvent of 0 means the radio has none, so event id 0 must not match here.
        if (radio.identEvent != 0 && eventId == radio.identEvent) {
            ToggleLamp(variables, radio.identLamp);
            return true;
        }
    }
    for (size_t digit = 0; digit < kTransponderDigits; ++digit) {
        if (eventId == kHostTransponder.stepEvents[digit]) {
            // stepEvents starts at the leftmost digit while StepDigit counts from the right, so
            // the index is reversed.
            StepDigit(variables, kHostTransponder.variable, static_cast<uint32_t>(kTransponderDigits - 1 - digit));
            return true;
        }
    }
    return false;
}

void SetRadioDefaults(VariableStore& variables) {
    for (const HostRadio& radio : kHostRadios) {
        variables.SetInt(radio.variable, static_cast<int32_t>(radio.startBcd));
        if (radio.identLamp != 0) variables.SetDouble(radio.identLamp, 0.0);
    }
    variables.SetInt(kHostTransponder.variable, static_cast<int32_t>(kHostTransponder.startBcd));
}

}  // namespace host

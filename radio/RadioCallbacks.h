#pragma once
// The element callbacks the host calls during UpdateElements: nine texts,
// four levers, three lamps.
#include "frame/Elements.h"
#include "radio/RadioDisplay.h"
#include "radio/RadioState.h"
#include "radio/RadioText.h"

namespace radio {

// A frequency window: writes its side's frequency and returns it plus
// the text cycle (unsigned 32-bit), so the result changes at every element update.
template <RadioHeadIndex kHead, Side kSide>
double GAUGE_CALL FrequencyText(frame::HostVariable*) {
    const uint32_t frequency = radioState.heads[kHead].frequency[kSide];
    ShowFrequency(FrequencyWindow(kHead, kSide), frequency, kRadioHeads[kHead].unit);
    return static_cast<double>(frequency + radioState.textCycle);
}

// The transponder window: shows and returns the code of its own first source
// variable, the transponder's.
double GAUGE_CALL TransponderText(frame::HostVariable*);

// A transfer-switch lever: state 1 (lever to the right) while RIGHT is active.
template <RadioHeadIndex kHead>
double GAUGE_CALL LeverState(frame::HostVariable*) {
    return static_cast<double>(radioState.heads[kHead].rightSelected);
}

// A push-button lamp, the same for all three: state 0 (lit) while the lamp's
// variable equals 1, state 1 (dark) for any other value.
double GAUGE_CALL LampState(frame::HostVariable* lampVariable);

}  // namespace radio

// The radio stack gauge, "qv737_Radio": its descriptor and the steps it adds
// to the frame's routines.
#include "frame/GaugeFrame.h"
#include "radio/RadioControls.h"
#include "radio/RadioDisplay.h"
#include "radio/RadioSounds.h"
#include "radio/RadioState.h"

namespace {

void AdvanceTextCycle() { textCycle = NextTextCycle(textCycle); }

// Every third update, before the elements: the active sides follow the
// simulator's radios and the windows show which side is active.
void RefreshRadios() {
    for (RadioHeadIndex head : kRefreshOrder) Host().RefreshVariable(&radioHeads[head].variable);
    for (RadioHeadIndex head : kRefreshOrder) {
        FollowHostRadio(radioHeads[head], kRadioHeads[head]);
        for (Side side : {kLeft, kRight}) FrequencyWindow(head, side).foreColor = WindowColour(radioHeads[head], side);
    }
}

}  // namespace

GaugeDescriptor gaugeDescriptor = MakeGaugeDescriptor("qv737_Radio", radioElementList, kRadioWidth);

const GaugeHooks gaugeHooks = {
    radioMouseAreas.data(),
    radioVariables,
    kRadioHeadCount,
    nullptr,
    &LoadRadioSounds,
    nullptr,
    &AdvanceTextCycle,
    &RefreshRadios,
    nullptr,
    &FreeRadioSounds,
};

// The radio stack gauge, "qv737_Radio": its descriptor and the steps it adds
// to the frame's routines.
#include "frame/GaugeFrame.h"
#include "frame/PublishedGauges.h"
#include "radio/RadioControls.h"
#include "radio/RadioDisplay.h"
#include "radio/RadioSounds.h"
#include "radio/RadioState.h"

using namespace frame;

namespace radio {
namespace {

void AdvanceTextCycle() { radioState.textCycle = NextTextCycle(radioState.textCycle); }

// Every third update, before the elements: the active sides follow the
// simulator's radios and the windows show which side is active.
void RefreshRadios() {
    for (RadioHeadIndex head : kRefreshOrder) Host().RefreshVariable(&radioState.heads[head].variable);
    for (RadioHeadIndex head : kRefreshOrder) {
        RadioHead& radioHead = radioState.heads[head];
        FollowHostRadio(radioHead, kRadioHeads[head]);
        for (Side side : {kLeft, kRight}) FrequencyWindow(head, side).foreColor = WindowColour(radioHead, side);
    }
}

constexpr GaugeHooks RadioHooks() {
    GaugeHooks hooks{};
    hooks.mouseAreas = radioMouseAreas.data();
    hooks.variables = radioVariables;
    hooks.variableCount = kRadioHeadCount;
    hooks.loadSounds = &LoadRadioSounds;
    hooks.everyUpdate = &AdvanceTextCycle;
    hooks.beforeElementUpdate = &RefreshRadios;
    hooks.freeSounds = &FreeRadioSounds;
    return hooks;
}
constexpr GaugeHooks kRadioHooks = RadioHooks();

}  // namespace
}  // namespace radio

GaugeDescriptor frame::gaugeDescriptor =
    MakeGaugeDescriptor(kRadioStackGauge.name, radio::radioElementList, kRadioStackGauge.size.width);

const GaugeHooks frame::gaugeHooks = radio::kRadioHooks;

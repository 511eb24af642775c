// The ADI gauge: its descriptor, its module state and the steps it adds to
// the frame's routines.
#include <iterator>

#include "adi/AdiDisplay.h"
#include "adi/AdiModule.h"
#include "adi/UpdateCycle.h"
#include "frame/GaugeFrame.h"
#include "frame/HostIds.h"
#include "frame/HostWindow.h"
#include "frame/PublishedGauges.h"
#include "sound/Sound.h"

using namespace frame;

namespace adi {

// The empty braces zero the latches and handles, but AdiState's own initialisers still apply, so
// the decision height begins at 500.
AdiModule adiModule = {};

void PlayAdiSound(AdiSound sound) { SoundPlay(adiModule.soundWindow, adiModule.sounds[sound]); }

namespace {

// The stand-alone variables, bound and refreshed in this order.
enum StandAloneVariable : size_t {
    kAltitudeVariable,
    kGroundElevationVariable,
    kSubtractedSpeedVariable,
    kSpeedVariable,
    kGlideSlopeSignalVariable,
    kNavSignalVariable,
    kStandAloneVariableCount,
};
// EveryUpdate and FlagSteps pick rows by enumerator, so the rows must keep the order of
// StandAloneVariable; the assertion below checks only their number.
HostVariable standAlone[] = {
    BindVariable(hostvar::kAltitudeMetres),    BindVariable(hostvar::kGroundElevation256thsMetre),
    BindVariable(hostvar::kTargetSpeedKnots),  BindVariable(hostvar::kAirspeedKnots),
    BindVariable(hostvar::kGlideSlopeSignal),  BindVariable(hostvar::kNavSignal),
};
static_assert(std::size(standAlone) == kStandAloneVariableCount, "a host variable for every stand-alone variable");
// These point at the very records EveryUpdate refreshes, so binding through this table serves the
// later reads.
HostVariable* const standAloneBindings[kStandAloneVariableCount] = {
    &standAlone[0], &standAlone[1], &standAlone[2], &standAlone[3], &standAlone[4], &standAlone[5]};

void PublishSharedConstants() { AccessSharedConstants(adiModule.sharedConstants, kSharedCreateAndPublish); }

void LoadSounds() {
    adiModule.soundWindow = HostMainWindow();
    LoadAdiSounds(adiModule.soundWindow, adiModule.sounds);
}

// Writes only into a view that is already mapped; if PublishSharedConstants got none, this does
// nothing.
void WriteSharedConstants() { AccessSharedConstants(adiModule.sharedConstants, kSharedWrite); }

// The refresh has to come before TakeReadings, which is given plain doubles and would otherwise
// work on the previous update's values. The loop also refreshes the glide slope and NAV signals
// that FlagSteps reads.
void EveryUpdate() {
    StepCounters(adiModule.state);
    for (HostVariable& variable : standAlone) Host().RefreshVariable(&variable);
    TakeReadings(adiModule.state, StandAloneReadings{standAlone[kAltitudeVariable].value.asDouble,
                                                     standAlone[kGroundElevationVariable].value.asDouble,
                                                     standAlone[kSubtractedSpeedVariable].value.asDouble,
                                                     standAlone[kSpeedVariable].value.asDouble});
}

// Touches the hidden bit alone, so the image's other flags survive any number of changes.
void ShowFlag(WarningFlag flag, bool shown) {
    uint32_t& imageFlags = WarningFlagImage(flag).head.imageFlags;
    imageFlags = shown ? imageFlags & ~kImageHidden : imageFlags | kImageHidden;
}

void FlagSteps() {
    AdiState& state = adiModule.state;
    // Without a block the decision height stays what it was.
    if (AccessSharedConstants(adiModule.sharedConstants, kSharedRead)) {
        // Stored as whole feet, because the callouts and the DH light work out their edges in
        // integers.
        state.decisionHeightFeet = static_cast<uint32_t>(adiModule.sharedConstants.values[0]);
    }
    const FlagOutcome outcome = RunFlagSteps(state, standAlone[kGlideSlopeSignalVariable].value.asDouble,
                                             standAlone[kNavSignalVariable].value.asInt);
    for (size_t flag = 0; flag < kWarningFlagCount; ++flag) {
        ShowFlag(static_cast<WarningFlag>(flag), outcome.shown[flag]);
    }
    // Two clicks counted in one call lead to two separate play requests.
    for (uint32_t click = 0; click < outcome.clicks; ++click) PlayAdiSound(kSoundFlagClick);
}

// The view goes before the mapping it came from. Both steps clear what they release, so a second
// call does nothing.
void ReleaseSharedConstants() {
    AccessSharedConstants(adiModule.sharedConstants, kSharedUnmap);
    AccessSharedConstants(adiModule.sharedConstants, kSharedClose);
}

// Uses the window stored by LoadSounds, so the sounds are freed against the one they were loaded
// with.
void FreeSounds() { FreeAdiSounds(adiModule.soundWindow, adiModule.sounds); }

// Ties the steps to the frame's routines: the block is created before installation and written
// again once the variables are bound, and it is released before the kill.
constexpr GaugeHooks AdiHooks() {
    GaugeHooks hooks{};
    hooks.mouseAreas = adiMouseAreas;
    hooks.variables = standAloneBindings;
    hooks.variableCount = kStandAloneVariableCount;
    hooks.beforeInstall = &PublishSharedConstants;
    hooks.loadSounds = &LoadSounds;
    hooks.afterVariablesBound = &WriteSharedConstants;
    hooks.everyUpdate = &EveryUpdate;
    hooks.beforeElementUpdate = &FlagSteps;
    hooks.beforeKill = &ReleaseSharedConstants;
    hooks.freeSounds = &FreeSounds;
    return hooks;
}
constexpr GaugeHooks kAdiHooks = AdiHooks();

}  // namespace
}  // namespace adi

// Only the list's head is needed here, since the remaining elements are reached through the next
// lists.
GaugeDescriptor frame::gaugeDescriptor =
    MakeGaugeDescriptor(kAdiGauge.name, adi::adiElementList, kAdiGauge.size.width);

const GaugeHooks frame::gaugeHooks = adi::kAdiHooks;

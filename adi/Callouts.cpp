/*
 * Decides which altitude callouts sound, from the radio altitude, the decision height and latches
 * the caller keeps between calls. RunCallouts settles each row's threshold, arms the rows the
 * aircraft is above, then fires armed rows it has come down to. The one-foot gap between arming
 * and firing keeps small wavering around a threshold from repeating a call.
 */
#include "adi/Callouts.h"

#include <iterator>

#include "adi/UpdateCycle.h"

namespace adi {

const Callout kCallouts[] = {
    {kSoundMinimums, true, 0, CalloutArming::kMoreThanOneFootAbove},
    {kSound2500, false, 2500, CalloutArming::kAtLeastOneFootAbove},
    {kSound1000, false, 1000, CalloutArming::kAtLeastOneFootAbove},
    {kSound500, false, 500, CalloutArming::kAtLeastOneFootAbove},
    {kSound400, false, 400, CalloutArming::kAtLeastOneFootAbove},
    {kSound300, false, 300, CalloutArming::kAtLeastOneFootAbove},
    {kSound200, false, 200, CalloutArming::kAtLeastOneFootAbove},
    {kSound100, false, 100, CalloutArming::kAtLeastOneFootAbove},
    {kSound50, false, 50, CalloutArming::kAtLeastOneFootAbove},
    {kSound40, false, 40, CalloutArming::kAtLeastOneFootAbove},
    {kSound30, false, 30, CalloutArming::kAtLeastOneFootAbove},
    {kSound20, false, 20, CalloutArming::kAtLeastOneFootAbove},
    {kSound10, false, 10, CalloutArming::kAtLeastOneFootAbove},
};
static_assert(std::size(kCallouts) == kCalloutCount, "one callout per callout sound");

namespace {

// For a threshold of 500, the fixed rows arm at exactly 501.0 and the decision-height row only
// above it. The 64-bit sum can't wrap, even for the largest threshold.
bool ArmsAt(CalloutArming arming, double radioAltitudeFeet, uint32_t thresholdFeet) {
    const auto armingFeet = static_cast<double>(int64_t{thresholdFeet} + 1);
    return arming == CalloutArming::kAtLeastOneFootAbove ? radioAltitudeFeet >= armingFeet
                                                          : radioAltitudeFeet > armingFeet;
}

}  // namespace

FiredCallouts RunCallouts(CalloutLatches& latches, double radioAltitudeFeet, uint32_t decisionHeightFeet,
                          uint32_t startupCount) {
    uint32_t thresholdsFeet[kCalloutCount];
    for (size_t i = 0; i < kCalloutCount; ++i) {
        thresholdsFeet[i] = kCallouts[i].atDecisionHeight ? decisionHeightFeet : kCallouts[i].fixedThresholdFeet;
    }
    // Firing isn't held back by the count, but a row that was never armed can't fire.
    if (startupCount >= kStartupCalls) {
        for (size_t i = 0; i < kCalloutCount; ++i) {
            if (ArmsAt(kCallouts[i].arming, radioAltitudeFeet, thresholdsFeet[i])) latches.calloutArmed[i] = true;
        }
    }
    FiredCallouts fired = 0;
    for (size_t i = 0; i < kCalloutCount; ++i) {
        // Clearing the latch makes the call single until the aircraft climbs again. Armed at 520
        // feet, a jump to 80 fires the 500, 400, 300, 200 and 100 rows together.
        if (latches.calloutArmed[i] && radioAltitudeFeet <= static_cast<double>(thresholdsFeet[i])) {
            latches.calloutArmed[i] = false;
            fired |= FiredCallouts{1} << i;
        }
    }
    return fired;
}

}  // namespace adi

#include "adi/Callouts.h"

#include <iterator>

#include "adi/UpdateCycle.h"

namespace adi {

const Callout kCallouts[] = {
    {kSoundMinimums, true, 0.0, CalloutArming::kMoreThanOneFootAbove},
    {kSound2500, false, 2500.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound1000, false, 1000.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound500, false, 500.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound400, false, 400.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound300, false, 300.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound200, false, 200.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound100, false, 100.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound50, false, 50.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound40, false, 40.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound30, false, 30.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound20, false, 20.0, CalloutArming::kAtLeastOneFootAbove},
    {kSound10, false, 10.0, CalloutArming::kAtLeastOneFootAbove},
};
static_assert(std::size(kCallouts) == kCalloutCount, "one callout per callout sound");

namespace {

bool ArmsAt(CalloutArming arming, double radioAltitudeFeet, double thresholdFeet) {
    return arming == CalloutArming::kAtLeastOneFootAbove ? radioAltitudeFeet >= thresholdFeet + 1.0
                                                          : radioAltitudeFeet > thresholdFeet + 1.0;
}

}  // namespace

FiredCallouts RunCallouts(CalloutLatches& latches, double radioAltitudeFeet, uint32_t decisionHeightFeet,
                          uint32_t startupCount) {
    double thresholdsFeet[kCalloutCount];
    for (size_t i = 0; i < kCalloutCount; ++i) {
        thresholdsFeet[i] =
            kCallouts[i].atDecisionHeight ? static_cast<double>(decisionHeightFeet) : kCallouts[i].fixedThresholdFeet;
    }
    if (startupCount >= kStartupCalls) {
        for (size_t i = 0; i < kCalloutCount; ++i) {
            if (ArmsAt(kCallouts[i].arming, radioAltitudeFeet, thresholdsFeet[i])) latches.calloutArmed[i] = true;
        }
    }
    FiredCallouts fired = 0;
    for (size_t i = 0; i < kCalloutCount; ++i) {
        if (latches.calloutArmed[i] && radioAltitudeFeet <= thresholdsFeet[i]) {
            latches.calloutArmed[i] = false;
            fired |= FiredCallouts{1} << i;
        }
    }
    return fired;
}

}  // namespace adi

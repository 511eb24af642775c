#pragma once
// The radio-altitude callouts as a table: each callout arms above its
// threshold and fires once on the way down to it. Arming waits for the end
// of the start-up count.
#include <cstddef>
#include <cstdint>

#include "adi/AdiSounds.h"

namespace adi {

enum class CalloutArming : uint8_t {
    kAtLeastOneFootAbove,    // radio altitude >= threshold + 1
    kMoreThanOneFootAbove,   // radio altitude >  threshold + 1
};

// Thresholds are whole feet, like the decision height: the heights compared
// with the radio altitude (T and T + 1) are worked out in integers and only
// then made doubles, so they are exact on every float unit.
struct Callout {
    AdiSound sound;
    bool atDecisionHeight;        // the threshold is the decision height ...
    uint32_t fixedThresholdFeet;  // ... else this
    CalloutArming arming;
};

// One callout for every sound before the flags' click.
constexpr size_t kCalloutCount = kSoundFlagClick;
extern const Callout kCallouts[];  // kCalloutCount rows, in the order of their sounds

struct CalloutLatches {
    bool calloutArmed[kCalloutCount];
};

// One set bit per callout that fired, bit i for kCallouts[i].
using FiredCallouts = uint32_t;

// One evaluation: arms, then fires, each in table order. Arming needs a
// start-up count of 30.
FiredCallouts RunCallouts(CalloutLatches& latches, double radioAltitudeFeet, uint32_t decisionHeightFeet,
                          uint32_t startupCount);

}  // namespace adi

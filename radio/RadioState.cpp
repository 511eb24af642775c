#include "radio/RadioState.h"

#include "radio/Bcd.h"

namespace {
constexpr uint32_t kTextCycleLength = 18;
}  // namespace

RadioHead radioHeads[kRadioHeadCount] = {
    RadioHeadAtLoad(kRadioHeads[kCommHead]),
    RadioHeadAtLoad(kRadioHeads[kNav1Head]),
    RadioHeadAtLoad(kRadioHeads[kNav2Head]),
    RadioHeadAtLoad(kRadioHeads[kAdfHead]),
};

uint32_t textCycle = 0;

HostVariable* const radioVariables[kRadioHeadCount] = {
    &radioHeads[kRefreshOrder[0]].variable,
    &radioHeads[kRefreshOrder[1]].variable,
    &radioHeads[kRefreshOrder[2]].variable,
    &radioHeads[kRefreshOrder[3]].variable,
};

uint32_t NextTextCycle(uint32_t cycle) {
    const uint32_t next = cycle + 1;
    return next == kTextCycleLength ? 0 : next;
}

void FollowHostRadio(RadioHead& head, const RadioHeadDefinition& definition) {
    // BcdToDecimal gives 0 to 16665, so the sum always fits.
    head.frequency[ActiveSide(head)] =
        static_cast<uint32_t>(BcdToDecimal(head.variable.value.asInt)) + definition.decodedOffset;
}

uint32_t WindowColour(const RadioHead& head, Side side) {
    return side == ActiveSide(head) ? kActiveWindowColour : kInactiveWindowColour;
}

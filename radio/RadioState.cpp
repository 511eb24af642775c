/*
 * Holds the one radio state and the steps that RefreshRadios and the text cycle apply to it.
 */
#include "radio/RadioState.h"

#include "radio/Bcd.h"

using namespace frame;

namespace radio {
namespace {
constexpr uint32_t kTextCycleLength = 18;
}  // namespace

RadioState radioState = RadioStateAtLoad();

// Listed in refresh order, NAV1 first, so an index here is not a RadioHeadIndex.
HostVariable* const radioVariables[kRadioHeadCount] = {
    &radioState.heads[kRefreshOrder[0]].variable,
    &radioState.heads[kRefreshOrder[1]].variable,
    &radioState.heads[kRefreshOrder[2]].variable,
    &radioState.heads[kRefreshOrder[3]].variable,
};

uint32_t NextTextCycle(uint32_t cycle) {
    const uint32_t next = cycle + 1;
    return next == kTextCycleLength ? 0 : next;
}

// The side is looked up at each call, so after a transfer the simulator's value goes to the newly
// active side.
void FollowHostRadio(RadioHead& head, const RadioHeadDefinition& definition) {
    // BcdToDecimal gives 0 to 16665, so the sum always fits.
    head.frequency[ActiveSide(head)] =
        static_cast<uint32_t>(BcdToDecimal(head.variable.value.asInt)) + definition.radio.decodedOffset;
}

uint32_t WindowColour(const RadioHead& head, Side side) {
    return side == ActiveSide(head) ? kActiveWindowColour : kInactiveWindowColour;
}

}  // namespace radio

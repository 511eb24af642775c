#pragma once
// The radio stack's state, shared by the update routine, the element
// callbacks and the mouse handlers, and the steps of the update routine as
// pure functions over it.
#include <cstdint>

#include "radio/RadioHeads.h"

namespace radio {

struct RadioState {
    RadioHead heads[kRadioHeadCount];
    // Steps 1, 2, ... 17, 0, ... with every update call; the frequency
    // windows add it to their callbacks' results.
    uint32_t textCycle;
};

// Every head at its frequencies at load with LEFT active, the text cycle at 0.
constexpr RadioState RadioStateAtLoad() {
    RadioState state{};
    for (uint32_t head = 0; head < kRadioHeadCount; ++head) state.heads[head] = RadioHeadAtLoad(kRadioHeads[head]);
    return state;
}

// The module's one state.
extern RadioState radioState;

// The host variables are bound at initialize and refreshed every third update
// in this order (NAV1, NAV2, COMM, ADF).
constexpr RadioHeadIndex kRefreshOrder[kRadioHeadCount] = {kNav1Head, kNav2Head, kCommHead, kAdfHead};
extern frame::HostVariable* const radioVariables[kRadioHeadCount];

constexpr uint32_t kActiveWindowColour = 0x00FF00;    // green
constexpr uint32_t kInactiveWindowColour = 0xFFFFFF;  // white

uint32_t NextTextCycle(uint32_t cycle);

// The active side takes the simulator's frequency; the inactive side keeps
// what the pilot tuned.
void FollowHostRadio(RadioHead& head, const RadioHeadDefinition& definition);

// The text colour of a side's window, as the refresh sets it.
uint32_t WindowColour(const RadioHead& head, Side side);

}  // namespace radio

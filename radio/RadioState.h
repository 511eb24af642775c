#pragma once
// The radio stack's module-wide state, shared by the update routine, the
// element callbacks and the mouse handlers, and the steps of the update
// routine as pure functions over it.
#include <cstdint>

#include "radio/RadioHeads.h"

extern RadioHead radioHeads[kRadioHeadCount];
// Steps 1, 2, ... 17, 0, ... with every update call; the frequency windows add
// it to their callbacks' results.
extern uint32_t textCycle;

// The host variables are bound at initialize and refreshed every third update
// in this order (ids 24, 27, 23, 16).
constexpr RadioHeadIndex kRefreshOrder[kRadioHeadCount] = {kNav1Head, kNav2Head, kCommHead, kAdfHead};
extern HostVariable* const radioVariables[kRadioHeadCount];

constexpr uint32_t kActiveWindowColour = 0x00FF00;    // green
constexpr uint32_t kInactiveWindowColour = 0xFFFFFF;  // white

uint32_t NextTextCycle(uint32_t cycle);

// The active side takes the simulator's frequency; the inactive side keeps
// what the pilot tuned.
void FollowHostRadio(RadioHead& head, const RadioHeadDefinition& definition);

// The text colour of a side's window, as the refresh sets it.
uint32_t WindowColour(const RadioHead& head, Side side);

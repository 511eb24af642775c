#pragma once
// The radio stack's three switch sounds, loaded with the gauge through the
// window that is active when it is initialized, or the simulator's main
// window when none is.
#include <cstdint>

namespace radio {

enum RadioSound : uint32_t { kSwitchThrow, kGenClick, kPushButton, kRadioSoundCount };

// Loads SwitchThrow, GenClick and PushButton, in this order.
void LoadRadioSounds();
void PlayRadioSound(RadioSound sound);
// Frees them in the reverse order of loading.
void FreeRadioSounds();

}  // namespace radio

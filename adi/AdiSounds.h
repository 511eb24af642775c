#pragma once
// The ADI's fourteen sounds, in the order they are loaded: the thirteen
// callouts in the order of the callout table, then the flags' click.
#include <cstddef>

#include "platform/Platform.h"
#include "sound/SoundSet.h"

namespace adi {

enum AdiSound : size_t {
    kSoundMinimums,
    kSound2500,
    kSound1000,
    kSound500,
    kSound400,
    kSound300,
    kSound200,
    kSound100,
    kSound50,
    kSound40,
    kSound30,
    kSound20,
    kSound10,
    kSoundFlagClick,
    kAdiSoundCount,
};

using AdiSoundSet = SoundSet<kAdiSoundCount>;

// Loads every sound in list order; one that fails stays null and plays nothing.
void LoadAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds);
// Frees them from the last loaded to the first.
void FreeAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds);

}  // namespace adi

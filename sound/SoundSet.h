#pragma once
// A gauge's sounds as one table of files and one of loaded sounds, row for
// row: loaded in table order, freed in the reverse order. Both tables have
// the same length by their types, so a file without a sound or a sound
// without a file does not build.
#include <cstddef>

#include "platform/Platform.h"
#include "sound/Sound.h"

template <size_t kCount>
using SoundSet = SoundObject* [kCount];

// A sound that fails to load stays null and plays nothing.
template <size_t kCount>
void LoadSoundSet(platform::WindowHandle window, const char* const (&paths)[kCount], SoundSet<kCount>& sounds) {
    for (size_t i = 0; i < kCount; ++i) sounds[i] = SoundLoad(window, paths[i]);
}

// From the last loaded to the first; every handle is null afterwards.
template <size_t kCount>
void FreeSoundSet(platform::WindowHandle window, SoundSet<kCount>& sounds) {
    for (size_t i = kCount; i-- > 0;) {
        SoundFree(window, sounds[i]);
        sounds[i] = nullptr;
    }
}

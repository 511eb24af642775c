#include "adi/AdiSounds.h"

#include "sound/Sound.h"

namespace adi {

const char* const kAdiSoundPaths[kAdiSoundCount] = {
    ".\\Sound\\qvMIN.wav", ".\\Sound\\qv2500.wav", ".\\Sound\\qv1000.wav", ".\\Sound\\qv500.wav",
    ".\\Sound\\qv400.wav", ".\\Sound\\qv300.wav",  ".\\Sound\\qv200.wav",  ".\\Sound\\qv100.wav",
    ".\\Sound\\qv50.wav",  ".\\Sound\\qv40.wav",   ".\\Sound\\qv30.wav",   ".\\Sound\\qv20.wav",
    ".\\Sound\\qv10.wav",  ".\\Sound\\qvFlagClick.wav",
};

void LoadAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds) {
    for (size_t i = 0; i < kAdiSoundCount; ++i) sounds[i] = SoundLoad(window, kAdiSoundPaths[i]);
}

void FreeAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds) {
    for (size_t i = kAdiSoundCount; i-- > 0;) {
        SoundFree(window, sounds[i]);
        sounds[i] = nullptr;
    }
}

}  // namespace adi

#include "adi/AdiSounds.h"

#include <iterator>

namespace adi {
namespace {

const char* const kAdiSoundPaths[] = {
    ".\\Sound\\qvMIN.wav", ".\\Sound\\qv2500.wav", ".\\Sound\\qv1000.wav", ".\\Sound\\qv500.wav",
    ".\\Sound\\qv400.wav", ".\\Sound\\qv300.wav",  ".\\Sound\\qv200.wav",  ".\\Sound\\qv100.wav",
    ".\\Sound\\qv50.wav",  ".\\Sound\\qv40.wav",   ".\\Sound\\qv30.wav",   ".\\Sound\\qv20.wav",
    ".\\Sound\\qv10.wav",  ".\\Sound\\qvFlagClick.wav",
};
static_assert(std::size(kAdiSoundPaths) == kAdiSoundCount, "a file for every ADI sound");

}  // namespace

void LoadAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds) { LoadSoundSet(window, kAdiSoundPaths, sounds); }

void FreeAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds) { FreeSoundSet(window, sounds); }

}  // namespace adi

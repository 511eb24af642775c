#include "radio/RadioSounds.h"

#include <iterator>

#include "platform/Platform.h"
#include "sound/SoundSet.h"

namespace radio {
namespace {

// By RadioSound. GenClick is loaded and freed with the others, never played.
const char* const kRadioSoundPaths[] = {
    ".\\Sound\\qvSwitchThrow.wav",
    ".\\Sound\\qvGenClick.wav",
    ".\\Sound\\qvPushButton.wav",
};
static_assert(std::size(kRadioSoundPaths) == kRadioSoundCount, "a file for every radio sound");

SoundSet<kRadioSoundCount> sounds = {};  // null until loaded, and after a failed load
platform::WindowHandle soundWindow = nullptr;

}  // namespace

void LoadRadioSounds() {
    soundWindow = platform::ActiveWindow();
    LoadSoundSet(soundWindow, kRadioSoundPaths, sounds);
}

void PlayRadioSound(RadioSound sound) { SoundPlay(soundWindow, sounds[sound]); }

void FreeRadioSounds() { FreeSoundSet(soundWindow, sounds); }

}  // namespace radio

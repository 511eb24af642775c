#include "radio/RadioSounds.h"

#include "platform/Platform.h"
#include "sound/Sound.h"

namespace {

struct LoadedSound {
    const char* path;
    SoundObject* handle;  // null until loaded, and after a failed load
};

// In load order. GenClick is loaded and freed with the others, never played.
LoadedSound sounds[kRadioSoundCount] = {
    {".\\Sound\\qvSwitchThrow.wav", nullptr},
    {".\\Sound\\qvGenClick.wav", nullptr},
    {".\\Sound\\qvPushButton.wav", nullptr},
};

platform::WindowHandle soundWindow = nullptr;

}  // namespace

void LoadRadioSounds() {
    soundWindow = platform::ActiveWindow();
    for (LoadedSound& sound : sounds) sound.handle = SoundLoad(soundWindow, sound.path);
}

void PlayRadioSound(RadioSound sound) { SoundPlay(soundWindow, sounds[sound].handle); }

void FreeRadioSounds() {
    for (uint32_t i = kRadioSoundCount; i-- > 0;) {
        SoundFree(soundWindow, sounds[i].handle);
        sounds[i].handle = nullptr;
    }
}

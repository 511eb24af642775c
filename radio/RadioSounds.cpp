#include "radio/RadioSounds.h"

#include "frame/HostWindow.h"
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

// The active window, as the simulator is normally in front while the panel
// loads. When it is not, no window is active, and the sounds would get no
// device owner and their messages no owner: the simulator's main window
// stands in then.
void LoadRadioSounds() {
    soundWindow = platform::ActiveWindow();
    if (soundWindow == nullptr) soundWindow = HostMainWindow();
    for (LoadedSound& sound : sounds) sound.handle = SoundLoad(soundWindow, sound.path);
}

void PlayRadioSound(RadioSound sound) { SoundPlay(soundWindow, sounds[sound].handle); }

void FreeRadioSounds() {
    for (uint32_t i = kRadioSoundCount; i-- > 0;) {
        SoundFree(soundWindow, sounds[i].handle);
        sounds[i].handle = nullptr;
    }
}

#include "radio/RadioSounds.h"

#include <iterator>

#include "frame/HostWindow.h"
#include "platform/Platform.h"
#include "sound/SoundSet.h"

using namespace frame;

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

// The active window, as the simulator is normally in front while the panel
// loads. When it is not, no window is active, and the sounds would get no
// device owner and their messages no owner: the simulator's main window
// stands in then.
void LoadRadioSounds() {
    soundWindow = platform::ActiveWindow();
    if (soundWindow == nullptr) soundWindow = HostMainWindow();
    LoadSoundSet(soundWindow, kRadioSoundPaths, sounds);
}

void PlayRadioSound(RadioSound sound) { SoundPlay(soundWindow, sounds[sound]); }

void FreeRadioSounds() { FreeSoundSet(soundWindow, sounds); }

}  // namespace radio

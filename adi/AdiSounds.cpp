/*
 * Loads and frees the gauge's sounds through the sound-set helpers, and stops the build if the
 * file paths or callout words don't match the sound list in number.
 */
#include "adi/AdiSounds.h"

#include <iterator>

#include "adi/Callouts.h"
#include "frame/AdiSoundFiles.h"

namespace adi {

static_assert(std::size(frame::kAdiSoundPaths) == kAdiSoundCount, "a file for every ADI sound");
static_assert(std::size(frame::kCalloutWords) == kCalloutCount, "the words of every callout");

void LoadAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds) {
    LoadSoundSet(window, frame::kAdiSoundPaths, sounds);
}

void FreeAdiSounds(platform::WindowHandle window, AdiSoundSet& sounds) { FreeSoundSet(window, sounds); }

}  // namespace adi

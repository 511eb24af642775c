#pragma once
// Sound objects: one PCM WAVE file in one static playback buffer, loaded once,
// started by a single call, freed once. Failures are reported to the user in
// message boxes owned by the given window.
#include <cstdint>

#include "platform/Platform.h"

struct SoundObject;

// Returns the loaded sound, or null after a failure.
SoundObject* SoundLoad(platform::WindowHandle window, const char* path);
// 0 when started or rewound, -1 for a null sound, else the failing call's result.
int32_t SoundPlay(platform::WindowHandle window, SoundObject* sound);
// Stops and releases the sound; a null sound does nothing.
void SoundFree(platform::WindowHandle window, SoundObject* sound);

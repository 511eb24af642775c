#pragma once
// Private to the sound library and its tests: what a sound object holds, and
// the library's module-wide state. The gauges see only the handle.
#include <cstdint>

#include "platform/Audio.h"
#include "sound/Sound.h"
#include "sound/WavReader.h"

constexpr uint32_t kSoundPathBytes = 256;

struct SoundObject {
    uint8_t* data;                 // sample data block; owned
    uint32_t dataSize;             // bytes of samples, also the buffer's size
    WavFormat* format;             // format block; owned
    int32_t loop;                  // play looping; no gauge sets it
    int32_t playing;               // set by each start, never read
    int32_t inHardware;            // the buffer lies in hardware memory
    int32_t stickyFocus;           // SoundStickyFocus when loaded
    platform::AudioBuffer* buffer;  // one reference held
    char fileName[kSoundPathBytes];
};

// One set per gauge module: the library is linked into each.
extern platform::AudioDevice* SoundDevice;
extern int32_t SoundStickyFocus;

constexpr uint32_t kSoundBufferFlags = platform::kAudioBufferStatic | platform::kAudioBufferCtrlFrequency |
                                       platform::kAudioBufferCtrlPan | platform::kAudioBufferCtrlVolume;
static_assert(kSoundBufferFlags == 226, "static buffer with frequency, pan and volume control");
static_assert((kSoundBufferFlags | platform::kAudioBufferStickyFocus) == 16610, "the same, keeping focus");

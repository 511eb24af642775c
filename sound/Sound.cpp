// Sound objects: load a PCM WAVE file into one static playback buffer, start
// or rewind it, free it. Load failures are told to the user in German, play
// failures in English, as the library always has.
#include "sound/Sound.h"

#include <cstring>

#include "sound/SoundObject.h"

platform::AudioDevice* SoundDevice = nullptr;
int32_t SoundStickyFocus = 0;

namespace {

constexpr const char* kLoadCaption = "Soundlib-Fehler";
constexpr const char* kPlayCaption = "Direct Sound Error";
constexpr const char* kInvalidFile = "Sound-File ungueltig\n";
constexpr const char* kNoMemory = "Kann keinen Speicher allokieren";
constexpr const char* kBadFormat = "Ungueltiges Format oder nicht genuegend Speicher";
constexpr const char* kMetricsFailed = "ACM Metrics failed, aborting";
constexpr const char* kCannotRewind = "Cannot set current position";
constexpr const char* kCannotPlay = "Cannot start playing";

void LoadMessage(platform::WindowHandle window, const char* text) {
    platform::ShowMessageBox(window, text, kLoadCaption, platform::kMessageBoxIconError);
}

void FreeLockedBlock(void* block) {
    platform::MemoryHandle handle = platform::GlobalHandleOf(block);
    platform::GlobalUnlockBlock(handle);
    platform::GlobalFreeBlock(handle);
}

// Releases all that a load acquired, whichever step it failed at. The
// device object stays in SoundDevice for the next load.
SoundObject* FailLoad(SoundObject* sound, bool bufferLocked, void* lockedRegion) {
    if (bufferLocked) platform::AudioUnlockBuffer(sound->buffer, lockedRegion, sound->dataSize, nullptr, 0);
    if (sound->buffer != nullptr) {
        platform::AudioReleaseBuffer(sound->buffer);
        sound->buffer = nullptr;
    }
    if (sound->data != nullptr) platform::GlobalFreeBlock(sound->data);
    if (sound->format != nullptr) platform::GlobalFreeBlock(sound->format);
    FreeLockedBlock(sound);
    return nullptr;
}

}  // namespace

SoundObject* SoundLoad(platform::WindowHandle window, const char* path) {
    // The working copy holds 255 characters and the NUL; a longer path (or
    // none) is not a sound file we can name.
    char workingPath[kSoundPathBytes];
    const void* terminator = path != nullptr ? std::memchr(path, '\0', sizeof workingPath) : nullptr;
    if (terminator == nullptr) {
        LoadMessage(window, kInvalidFile);
        return nullptr;
    }
    std::memcpy(workingPath, path, static_cast<size_t>(static_cast<const char*>(terminator) - path) + 1);

    if (WavIsPcm(workingPath) != 1) {
        LoadMessage(window, kInvalidFile);
        return nullptr;
    }

    platform::MemoryHandle block = platform::GlobalAllocate(platform::kGlobalZeroInit, sizeof(SoundObject));
    auto* sound = block != nullptr ? static_cast<SoundObject*>(platform::GlobalLockBlock(block)) : nullptr;
    if (sound == nullptr) {
        if (block != nullptr) platform::GlobalFreeBlock(block);
        LoadMessage(window, kNoMemory);
        return nullptr;
    }
    sound->data = nullptr;
    sound->buffer = nullptr;
    sound->format = nullptr;
    sound->stickyFocus = SoundStickyFocus;
    std::memcpy(sound->fileName, workingPath, sizeof workingPath);

    if (WavLoadFile(workingPath, &sound->dataSize, &sound->format, &sound->data) != 0) {
        LoadMessage(window, kBadFormat);
        return FailLoad(sound, false, nullptr);
    }

    // The answer is not used; a compression manager that does not answer
    // means a broken audio installation.
    uint32_t largestFormatBytes = 0;
    if (platform::AudioFormatMetrics(platform::kAudioMetricMaxSizeFormat, &largestFormatBytes) != 0) {
        LoadMessage(window, kMetricsFailed);
        return FailLoad(sound, false, nullptr);
    }

    // The sounds of a module share one device object. The first free
    // releases the library's reference; every buffer keeps its device alive
    // on its own until it is released.
    if (SoundDevice == nullptr && platform::AudioCreateDevice(&SoundDevice) != 0) {
        SoundDevice = nullptr;
        return FailLoad(sound, false, nullptr);
    }
    platform::AudioSetCooperativeLevel(SoundDevice, window, platform::kAudioCooperativeNormal);

    const platform::AudioBufferDescription description = {
        platform::kAudioBufferDescriptionBytes,
        sound->stickyFocus != 0 ? kSoundBufferFlags | platform::kAudioBufferStickyFocus : kSoundBufferFlags,
        sound->dataSize, 0, sound->format};
    if (platform::AudioCreateBuffer(SoundDevice, &description, &sound->buffer) != 0) {
        sound->buffer = nullptr;
        return FailLoad(sound, false, nullptr);
    }

    void* region = nullptr;
    uint32_t regionBytes = 0;
    void* wrapped = nullptr;
    uint32_t wrappedBytes = 0;
    if (platform::AudioLockBuffer(sound->buffer, 0, sound->dataSize, &region, &regionBytes, &wrapped, &wrappedBytes,
                                  0) != 0) {
        return FailLoad(sound, false, nullptr);
    }
    // The whole static buffer comes back as the first region; the copy stays
    // within what was handed out all the same.
    std::memcpy(region, sound->data, regionBytes < sound->dataSize ? regionBytes : sound->dataSize);
    if (platform::AudioUnlockBuffer(sound->buffer, region, sound->dataSize, nullptr, 0) != 0) {
        return FailLoad(sound, true, region);
    }

    if (platform::AudioSetVolume(sound->buffer, 0) != 0) return FailLoad(sound, false, nullptr);
    if (platform::AudioSetPan(sound->buffer, 0) != 0) return FailLoad(sound, false, nullptr);
    platform::AudioBufferCaps caps{};
    caps.size = sizeof caps;
    if (platform::AudioGetCaps(sound->buffer, &caps) != 0) return FailLoad(sound, false, nullptr);
    sound->inHardware = (caps.flags & platform::kAudioBufferInHardware) != 0 ? 1 : 0;
    return sound;
}

int32_t SoundPlay(platform::WindowHandle window, SoundObject* sound) {
    if (sound == nullptr) return -1;
    uint32_t status = 0;
    if (platform::AudioGetStatus(sound->buffer, &status) == 0 && (status & platform::kAudioStatusPlaying) != 0) {
        const int32_t result = platform::AudioSetCurrentPosition(sound->buffer, 0);
        if (result != 0) platform::ShowMessageBox(window, kCannotRewind, kPlayCaption, platform::kMessageBoxOk);
        return result;
    }
    const int32_t result =
        platform::AudioPlay(sound->buffer, 0, 0, sound->loop != 0 ? platform::kAudioPlayLooping : 0);
    if (result != 0) {
        platform::ShowMessageBox(window, kCannotPlay, kPlayCaption, platform::kMessageBoxOk);
        return result;
    }
    sound->playing = 1;
    return 0;
}

void SoundFree(platform::WindowHandle, SoundObject* sound) {
    if (sound == nullptr) return;
    if (sound->buffer != nullptr) {
        platform::AudioStop(sound->buffer);
        platform::AudioReleaseBuffer(sound->buffer);
        sound->buffer = nullptr;
    }
    if (SoundDevice != nullptr) {
        platform::AudioReleaseDevice(SoundDevice);
        SoundDevice = nullptr;
    }
    if (sound->format != nullptr) {
        FreeLockedBlock(sound->format);
        sound->format = nullptr;
    }
    if (sound->data != nullptr) {
        FreeLockedBlock(sound->data);
        sound->data = nullptr;
    }
    // The handle is dead from here on; its block goes too.
    FreeLockedBlock(sound);
}

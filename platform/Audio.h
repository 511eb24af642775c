#pragma once
// The audio device interface of the sound library: the DirectSound calls it
// makes, one function each, with DirectSound's arguments and results. The
// Windows build passes them to the real DirectSound and audio compression
// manager; the Linux build to the output the host chose (see
// platform/posix/PlatformControl.h). Every result is 0 on success, else a
// DirectSound error code.
#include <cstdint>

#include "platform/Platform.h"

namespace platform {

struct AudioDevice;  // an IDirectSound
struct AudioBuffer;  // an IDirectSoundBuffer

// Buffer description in DirectSound's 20-byte form (DSBUFFERDESC1).
struct AudioBufferDescription {
    uint32_t size;         // 0: 20
    uint32_t flags;        // 4: kAudioBuffer* flags
    uint32_t bufferBytes;  // 8
    uint32_t reserved;     // 12
    const void* format;    // 16: a WAVEFORMATEX
};
static_assert(sizeof(void*) != 4 || sizeof(AudioBufferDescription) == 20, "DSBUFFERDESC1 is 20 bytes");

// Buffer capabilities (DSBCAPS, 20 bytes).
struct AudioBufferCaps {
    uint32_t size;  // 0: 20
    uint32_t flags;
    uint32_t bufferBytes;
    uint32_t unlockTransferRate;
    uint32_t playCpuOverhead;
};
static_assert(sizeof(AudioBufferCaps) == 20, "DSBCAPS is 20 bytes");

constexpr uint32_t kAudioBufferDescriptionBytes = 20;
constexpr uint32_t kAudioBufferStatic = 0x2;          // DSBCAPS_STATIC
constexpr uint32_t kAudioBufferInHardware = 0x4;      // DSBCAPS_LOCHARDWARE
constexpr uint32_t kAudioBufferInSoftware = 0x8;      // DSBCAPS_LOCSOFTWARE
constexpr uint32_t kAudioBufferCtrlFrequency = 0x20;  // DSBCAPS_CTRLFREQUENCY
constexpr uint32_t kAudioBufferCtrlPan = 0x40;        // DSBCAPS_CTRLPAN
constexpr uint32_t kAudioBufferCtrlVolume = 0x80;     // DSBCAPS_CTRLVOLUME
constexpr uint32_t kAudioBufferStickyFocus = 0x4000;  // DSBCAPS_STICKYFOCUS
constexpr uint32_t kAudioCooperativeNormal = 1;       // DSSCL_NORMAL
constexpr uint32_t kAudioStatusPlaying = 0x1;         // DSBSTATUS_PLAYING
constexpr uint32_t kAudioStatusLooping = 0x4;         // DSBSTATUS_LOOPING
constexpr uint32_t kAudioPlayLooping = 0x1;           // DSBPLAY_LOOPING
constexpr uint32_t kAudioMetricMaxSizeFormat = 50;    // ACM_METRIC_MAX_SIZE_FORMAT

// DirectSound's error codes, as the Linux outputs give them.
constexpr int32_t kAudioErrorInvalidParam = static_cast<int32_t>(0x80070057);  // DSERR_INVALIDPARAM
constexpr int32_t kAudioErrorOutOfMemory = static_cast<int32_t>(0x8007000E);   // DSERR_OUTOFMEMORY
constexpr int32_t kAudioErrorControlUnavailable = static_cast<int32_t>(0x8878001E);  // DSERR_CONTROLUNAVAIL
constexpr int32_t kAudioErrorInvalidCall = static_cast<int32_t>(0x88780032);   // DSERR_INVALIDCALL
constexpr int32_t kAudioErrorBadFormat = static_cast<int32_t>(0x88780064);     // DSERR_BADFORMAT
constexpr int32_t kAudioErrorNoDriver = static_cast<int32_t>(0x88780078);      // DSERR_NODRIVER
constexpr int32_t kAudioErrorBufferLost = static_cast<int32_t>(0x88780096);    // DSERR_BUFFERLOST

int32_t AudioFormatMetrics(uint32_t metric, uint32_t* value);  // acmMetrics(0, metric, value)
int32_t AudioCreateDevice(AudioDevice** device);                // DirectSoundCreate(0, device, 0)
int32_t AudioSetCooperativeLevel(AudioDevice* device, WindowHandle window, uint32_t level);
int32_t AudioCreateBuffer(AudioDevice* device, const AudioBufferDescription* description, AudioBuffer** buffer);
// Releases the library's reference. A device lives on while buffers made
// from it do, so a buffer stays usable until it is released itself.
uint32_t AudioReleaseDevice(AudioDevice* device);

int32_t AudioLockBuffer(AudioBuffer* buffer, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                        void** second, uint32_t* secondBytes, uint32_t flags);
int32_t AudioUnlockBuffer(AudioBuffer* buffer, void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);
int32_t AudioSetVolume(AudioBuffer* buffer, int32_t hundredthsOfDecibel);  // 0 is full volume
int32_t AudioSetPan(AudioBuffer* buffer, int32_t pan);                     // 0 is centre
int32_t AudioGetCaps(AudioBuffer* buffer, AudioBufferCaps* caps);
int32_t AudioGetStatus(AudioBuffer* buffer, uint32_t* status);
int32_t AudioSetCurrentPosition(AudioBuffer* buffer, uint32_t positionBytes);
int32_t AudioPlay(AudioBuffer* buffer, uint32_t reserved, uint32_t priority, uint32_t flags);
int32_t AudioStop(AudioBuffer* buffer);
uint32_t AudioReleaseBuffer(AudioBuffer* buffer);

}  // namespace platform

// The audio device interface on Windows: DirectSound and the audio
// compression manager, linked through the import table.
#include <windows.h>
#include <mmreg.h>
#include <msacm.h>
#include <dsound.h>

#include <new>

#include "platform/Audio.h"

// Descriptions and caps go to DirectSound by reinterpret_cast rather than field by field, so the
// structures must match; a difference in size stops the build here.
static_assert(sizeof(DSBUFFERDESC1) == sizeof(platform::AudioBufferDescription), "DSBUFFERDESC1 layout");
static_assert(sizeof(DSBCAPS) == sizeof(platform::AudioBufferCaps), "DSBCAPS layout");

// A buffer holds a reference to the device it came from, so that releasing
// the device object first never pulls the buffer from under its owner.
struct platform::AudioBuffer {
    IDirectSoundBuffer* buffer;
    IDirectSound* device;
};

namespace platform {
namespace {
IDirectSound* Device(AudioDevice* device) { return reinterpret_cast<IDirectSound*>(device); }
}  // namespace

int32_t AudioFormatMetrics(uint32_t metric, uint32_t* value) {
    return static_cast<int32_t>(acmMetrics(nullptr, metric, value));
}

int32_t AudioCreateDevice(AudioDevice** device) {
    IDirectSound* directSound = nullptr;
    // The null GUID selects the default sound device. The caller owns the one reference this
    // creates and gives it back through AudioReleaseDevice.
    const HRESULT result = DirectSoundCreate(nullptr, &directSound, nullptr);
    *device = SUCCEEDED(result) ? reinterpret_cast<AudioDevice*>(directSound) : nullptr;
    return result;
}

int32_t AudioSetCooperativeLevel(AudioDevice* device, WindowHandle window, uint32_t level) {
    return Device(device)->SetCooperativeLevel(static_cast<HWND>(window), level);
}

int32_t AudioCreateBuffer(AudioDevice* device, const AudioBufferDescription* description, AudioBuffer** buffer) {
    *buffer = nullptr;
    // The wrapper is allocated before the sound buffer, so running out of memory here leaves
    // nothing of DirectSound's to undo.
    auto* wrapper = new (std::nothrow) AudioBuffer{nullptr, Device(device)};
    if (wrapper == nullptr) return DSERR_OUTOFMEMORY;
    const HRESULT result = Device(device)->CreateSoundBuffer(reinterpret_cast<LPCDSBUFFERDESC>(description),
                                                             &wrapper->buffer, nullptr);
    // A success code without a buffer is turned into DSERR_GENERIC, so a result that is not a
    // failure always comes with a buffer.
    if (FAILED(result) || wrapper->buffer == nullptr) {
        delete wrapper;
        return FAILED(result) ? result : DSERR_GENERIC;
    }
    // The device reference is taken only once the buffer exists, which is why the failure path
    // above can delete the wrapper without a Release.
    wrapper->device->AddRef();
    *buffer = wrapper;
    return result;
}

// Live buffers hold device references of their own, so the count returned stays above zero until
// the last of them is released too.
uint32_t AudioReleaseDevice(AudioDevice* device) { return Device(device)->Release(); }

int32_t AudioLockBuffer(AudioBuffer* buffer, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                        void** second, uint32_t* secondBytes, uint32_t flags) {
    // DirectSound writes DWORDs, a different type from uint32_t, hence the locals. A range that
    // runs past the end wraps: 300 bytes at offset 900 of a 1000-byte buffer come back as 100 in
    // first and 200 in second.
    DWORD firstLength = 0;
    DWORD secondLength = 0;
    const HRESULT result = buffer->buffer->Lock(offset, bytes, first, &firstLength, second,
                                                second != nullptr ? &secondLength : nullptr, flags);
    *firstBytes = firstLength;
    if (secondBytes != nullptr) *secondBytes = secondLength;
    return result;
}

int32_t AudioUnlockBuffer(AudioBuffer* buffer, void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) {
    return buffer->buffer->Unlock(first, firstBytes, second, secondBytes);
}

int32_t AudioSetVolume(AudioBuffer* buffer, int32_t hundredthsOfDecibel) {
    return buffer->buffer->SetVolume(hundredthsOfDecibel);
}
int32_t AudioSetPan(AudioBuffer* buffer, int32_t pan) { return buffer->buffer->SetPan(pan); }

int32_t AudioGetCaps(AudioBuffer* buffer, AudioBufferCaps* caps) {
    return buffer->buffer->GetCaps(reinterpret_cast<DSBCAPS*>(caps));
}

int32_t AudioGetStatus(AudioBuffer* buffer, uint32_t* status) {
    DWORD value = 0;
    const HRESULT result = buffer->buffer->GetStatus(&value);
    *status = value;
    return result;
}

int32_t AudioSetCurrentPosition(AudioBuffer* buffer, uint32_t positionBytes) {
    return buffer->buffer->SetCurrentPosition(positionBytes);
}
int32_t AudioPlay(AudioBuffer* buffer, uint32_t reserved, uint32_t priority, uint32_t flags) {
    return buffer->buffer->Play(reserved, priority, flags);
}
int32_t AudioStop(AudioBuffer* buffer) { return buffer->buffer->Stop(); }

uint32_t AudioReleaseBuffer(AudioBuffer* buffer) {
    // The buffer goes before the device it came from. The wrapper is deleted whatever count is
    // left, so the handle must not be used after this call.
    const ULONG left = buffer->buffer->Release();
    buffer->device->Release();
    delete buffer;
    return left;
}

}  // namespace platform

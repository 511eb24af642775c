// The audio device interface on Linux. The DirectSound rules that the sound
// library meets (argument checks, lock and unlock, references, status) are
// kept here once; the output the host chose decides whether a device can be
// had and what playing means.
#include <cstring>
#include <new>

#include "base/LittleEndian.h"
#include "platform/posix/audio/AudioOutput.h"

namespace platform {
namespace {

// Null until the host chooses an output; Current() then falls back to the one without a device. A
// device keeps the output it was created with, so a later choice affects new devices and
// AudioFormatMetrics, not devices or buffers that exist already.
AudioOutput* currentOutput = nullptr;
AudioOutputKind currentKind = AudioOutputKind::None;
double clockSeconds = 0;
// Devices and buffers draw from the same counter, raised before use, so the first id is 1 and 0 is
// left for calls that have no object yet.
uint32_t lastObjectId = 0;
size_t liveObjects = 0;
// Grows with every start, rewind and stop until ForgetAudioEvents empties it.
std::vector<AudioEvent> keptEvents;

AudioOutput& Current() { return currentOutput != nullptr ? *currentOutput : NoDeviceOutput(); }

// DirectSound's limits on a secondary buffer (DSBSIZE_MIN, DSBSIZE_MAX).
constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;
constexpr uint32_t kKnownBufferFlags = 0x000FFFFF;
constexpr uint16_t kFormatPcm = 1;


// What the outputs can play: integer PCM, one or two channels.
int32_t ReadFormat(const void* waveFormat, AudioFormat* format) {
    if (waveFormat == nullptr) return kAudioErrorInvalidParam;
    // Fields are read at their WAVEFORMATEX offsets: tag 0, channels 2, rate 4, block align 12,
    // bits 14. The average byte rate at offset 8 is skipped, so a wrong one is not noticed.
    const auto* bytes = static_cast<const uint8_t*>(waveFormat);
    *format = {base::ReadU16(bytes), base::ReadU16(bytes + 2), base::ReadU32(bytes + 4), base::ReadU16(bytes + 12),
               base::ReadU16(bytes + 14)};
    const bool bitsOk = format->bitsPerSample == 8 || format->bitsPerSample == 16 || format->bitsPerSample == 24 ||
                        format->bitsPerSample == 32;
    // The block align must equal the frame size, for example 2 channels * 16 bits / 8 = 4. That
    // also makes it at least 1, which PlayingSeconds and AudioSetCurrentPosition rely on when they
    // divide by it.
    if (format->formatTag != kFormatPcm || format->channels < 1 || format->channels > 2 || !bitsOk ||
        format->samplesPerSecond < 100 || format->samplesPerSecond > 200000 ||
        format->blockAlign != format->channels * format->bitsPerSample / 8) {
        return kAudioErrorBadFormat;
    }
    return 0;
}

// Runs one call through the output's intercept and log.
template <typename Body>
int32_t Call(AudioOutput& output, AudioCall call, uint32_t object, Body body) {
    // A nonzero result from the intercept becomes the call's result and the body does not run, so
    // output parameters that the body would set, such as the null in *device, stay untouched.
    // Completed is told the result in either case.
    int32_t result = output.Intercept(call, object);
    if (result == 0) result = body();
    output.Completed(call, object, result);
    return result;
}

AudioOutput& OutputOf(const AudioBuffer* buffer) { return *buffer->device->output; }

// Every output's starts, rewinds and stops are kept, so that a host logs
// what sounds whether it plays, records or neither.
void Keep(AudioEventKind kind, const AudioBuffer& buffer) {
    keptEvents.push_back({kind, clockSeconds, buffer.id, buffer.looping, buffer.format, buffer.published});
}

void DropDeviceReference(AudioDevice* device) {
    // The library holds one reference and each buffer another. A device with two buffers starts
    // from 3; releasing the device leaves 2, and the last buffer's release brings it to 0, which
    // deletes it. The output is closed only when no other device is open on it.
    if (--device->references > 0) return;
    AudioOutput& output = *device->output;
    if (--output.openDevices == 0) output.Close();
    delete device;
    --liveObjects;
}

}  // namespace

double PlayingSeconds(const AudioBuffer& buffer, uint32_t fromBytes) {
    const uint32_t bytes = static_cast<uint32_t>(buffer.samples.size());
    // A start at or past the end leaves 0 bytes instead of wrapping below zero. The division below
    // counts whole frames: 88200 bytes at 4 per frame and 44100 frames per second are 22050
    // frames, or 0.5 s.
    const uint32_t left = fromBytes < bytes ? bytes - fromBytes : 0;
    return static_cast<double>(left / buffer.format.blockAlign) / buffer.format.samplesPerSecond;
}

bool SetAudioOutput(AudioOutputKind kind) {
    AudioOutput* output = nullptr;
    switch (kind) {
        case AudioOutputKind::None: output = &NoDeviceOutput(); break;
        case AudioOutputKind::Recorder: output = &RecorderOutput(); break;
        case AudioOutputKind::Sdl: output = SdlOutput(); break;
    }
    // An output that cannot be had leaves the earlier choice in force.
    if (output == nullptr) return false;
    currentOutput = output;
    currentKind = kind;
    return true;
}

AudioOutputKind CurrentAudioOutput() { return currentKind; }

void SetAudioClock(double seconds) { clockSeconds = seconds; }
double AudioClock() { return clockSeconds; }
size_t LiveAudioObjects() { return liveObjects; }
std::vector<AudioEvent> RecordedAudioEvents() { return keptEvents; }
void ForgetAudioEvents() { keptEvents.clear(); }

const char* AudioCallName(AudioCall call) {
    static const char* const names[] = {
        "FormatMetrics", "CreateDevice", "SetCooperativeLevel", "CreateBuffer", "ReleaseDevice",
        "LockBuffer",    "UnlockBuffer", "SetVolume",           "SetPan",       "GetCaps",
        "GetStatus",     "SetCurrentPosition", "Play",          "Stop",         "ReleaseBuffer",
    };
    // Checks the number of names only; their order must follow the enum by hand, since the call's
    // value is the index.
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(AudioCall::ReleaseBuffer) + 1,
                  "one name per call");
    return names[static_cast<size_t>(call)];
}

// The compression manager is there with or without a sound card; its
// largest format is the largest this platform's outputs take.
int32_t AudioFormatMetrics(uint32_t metric, uint32_t* value) {
    return Call(Current(), AudioCall::FormatMetrics, 0, [&]() -> int32_t {
        if (metric != kAudioMetricMaxSizeFormat || value == nullptr) return kAudioErrorInvalidParam;
        *value = 18;  // sizeof(WAVEFORMATEX)
        return 0;
    });
}

int32_t AudioCreateDevice(AudioDevice** device) {
    AudioOutput& output = Current();
    return Call(output, AudioCall::CreateDevice, 0, [&]() -> int32_t {
        *device = nullptr;
        // Only the first device opens the output; later ones share it. A failed open is returned
        // before anything is counted.
        if (output.openDevices == 0) {
            if (const int32_t opened = output.Open(); opened != 0) return opened;
        }
        auto* created = new (std::nothrow) AudioDevice{&output, ++lastObjectId, 1};
        if (created == nullptr) {
            // With no device counted yet, the open above was made for this one and has to be
            // undone here.
            if (output.openDevices == 0) output.Close();
            return kAudioErrorOutOfMemory;
        }
        ++output.openDevices;
        ++liveObjects;
        *device = created;
        return 0;
    });
}

int32_t AudioSetCooperativeLevel(AudioDevice* device, WindowHandle, uint32_t level) {
    // Levels 1 to 4 are DirectSound's, from normal to write primary. The level is checked but not
    // stored.
    return Call(*device->output, AudioCall::SetCooperativeLevel, device->id,
                [&]() -> int32_t { return level >= 1 && level <= 4 ? 0 : kAudioErrorInvalidParam; });
}

int32_t AudioCreateBuffer(AudioDevice* device, const AudioBufferDescription* description, AudioBuffer** buffer) {
    return Call(*device->output, AudioCall::CreateBuffer, device->id, [&]() -> int32_t {
        *buffer = nullptr;
        if (description == nullptr || description->size != kAudioBufferDescriptionBytes ||
            (description->flags & ~kKnownBufferFlags) != 0 || description->bufferBytes < kMinBufferBytes ||
            description->bufferBytes > kMaxBufferBytes) {
            return kAudioErrorInvalidParam;
        }
        AudioFormat format{};
        if (const int32_t checked = ReadFormat(description->format, &format); checked != 0) return checked;
        auto* created = new (std::nothrow) AudioBuffer{};
        if (created == nullptr) return kAudioErrorOutOfMemory;
        // The vector reports a lack of memory by throwing, unlike the nothrow new above, and this
        // interface reports errors by result code.
        try {
            // Silence in 8-bit PCM is the unsigned midpoint 0x80; the wider formats are signed and
            // rest at 0.
            created->samples.assign(description->bufferBytes, format.bitsPerSample == 8 ? 0x80 : 0);
        } catch (const std::bad_alloc&) {
            delete created;
            return kAudioErrorOutOfMemory;
        }
        created->device = device;
        created->id = ++lastObjectId;
        created->flags = description->flags;
        created->format = format;
        // The buffer's hold on its device, given back in AudioReleaseBuffer. It is taken after the
        // last step that can fail, so the error returns above have no reference to undo.
        ++device->references;
        ++liveObjects;
        *buffer = created;
        return 0;
    });
}

uint32_t AudioReleaseDevice(AudioDevice* device) {
    // The count, output and id are read first because the drop may delete the device. Releases do
    // not pass through Call, so an output cannot intercept them, and Completed may come after the
    // output was closed.
    const uint32_t left = device->references - 1;
    AudioOutput& output = *device->output;
    const uint32_t id = device->id;
    DropDeviceReference(device);
    output.Completed(AudioCall::ReleaseDevice, id, static_cast<int32_t>(left));
    return left;
}

int32_t AudioLockBuffer(AudioBuffer* buffer, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                        void** second, uint32_t* secondBytes, uint32_t flags) {
    return Call(OutputOf(buffer), AudioCall::LockBuffer, buffer->id, [&]() -> int32_t {
        const auto size = static_cast<uint32_t>(buffer->samples.size());
        // Since no more than the buffer's size may be locked, a lock wraps round at most once.
        if (first == nullptr || firstBytes == nullptr || flags != 0 || offset >= size || bytes == 0 || bytes > size) {
            return kAudioErrorInvalidParam;
        }
        // A lock that runs past the end wraps round into a second region.
        const uint32_t firstLength = bytes <= size - offset ? bytes : size - offset;
        *first = buffer->samples.data() + offset;
        *firstBytes = firstLength;
        // In a buffer of 1000 bytes, a lock of 300 at offset 900 gives 100 bytes there and 200 at
        // the start. Without a wrap the second region is null with length 0.
        if (second != nullptr) *second = firstLength < bytes ? buffer->samples.data() : nullptr;
        if (secondBytes != nullptr) *secondBytes = bytes - firstLength;
        buffer->locked = true;
        return 0;
    });
}

int32_t AudioUnlockBuffer(AudioBuffer* buffer, void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) {
    return Call(OutputOf(buffer), AudioCall::UnlockBuffer, buffer->id, [&]() -> int32_t {
        uint8_t* const begin = buffer->samples.data();
        const size_t size = buffer->samples.size();
        // The address is checked first, so that the subtraction cannot go negative; comparing the
        // length with what remains avoids adding it to a pointer.
        const auto inside = [&](const void* region, uint32_t length) {
            const auto* at = static_cast<const uint8_t*>(region);
            return at >= begin && at <= begin + size && length <= static_cast<size_t>(begin + size - at);
        };
        if (!buffer->locked || first == nullptr || !inside(first, firstBytes) ||
            (second != nullptr && !inside(second, secondBytes))) {
            return kAudioErrorInvalidParam;
        }
        buffer->locked = false;
        // Copies the whole buffer, however little was locked, into a new block that is not changed
        // afterwards. Whoever still holds the earlier block keeps its bytes while later locks
        // write to samples.
        buffer->published = std::make_shared<const std::vector<uint8_t>>(buffer->samples);
        return 0;
    });
}

int32_t AudioSetVolume(AudioBuffer* buffer, int32_t hundredthsOfDecibel) {
    return Call(OutputOf(buffer), AudioCall::SetVolume, buffer->id, [&]() -> int32_t {
        if ((buffer->flags & kAudioBufferCtrlVolume) == 0) return kAudioErrorControlUnavailable;
        // Volume only attenuates: 0 is full and -10000 is 100 dB down.
        if (hundredthsOfDecibel > 0 || hundredthsOfDecibel < -10000) return kAudioErrorInvalidParam;
        buffer->volume = hundredthsOfDecibel;
        return 0;
    });
}

int32_t AudioSetPan(AudioBuffer* buffer, int32_t pan) {
    return Call(OutputOf(buffer), AudioCall::SetPan, buffer->id, [&]() -> int32_t {
        if ((buffer->flags & kAudioBufferCtrlPan) == 0) return kAudioErrorControlUnavailable;
        if (pan < -10000 || pan > 10000) return kAudioErrorInvalidParam;
        buffer->pan = pan;
        return 0;
    });
}

int32_t AudioGetCaps(AudioBuffer* buffer, AudioBufferCaps* caps) {
    return Call(OutputOf(buffer), AudioCall::GetCaps, buffer->id, [&]() -> int32_t {
        // The caller must fill in the size before the call, as DirectSound asks.
        if (caps == nullptr || caps->size != sizeof(AudioBufferCaps)) return kAudioErrorInvalidParam;
        // Every buffer here is mixed in software.
        caps->flags = (buffer->flags & ~kAudioBufferInHardware) | kAudioBufferInSoftware;
        caps->bufferBytes = static_cast<uint32_t>(buffer->samples.size());
        caps->unlockTransferRate = 0;
        caps->playCpuOverhead = 0;
        return 0;
    });
}

int32_t AudioGetStatus(AudioBuffer* buffer, uint32_t* status) {
    AudioOutput& output = OutputOf(buffer);
    return Call(output, AudioCall::GetStatus, buffer->id, [&]() -> int32_t {
        if (status == nullptr) return kAudioErrorInvalidParam;
        // The end of a sound is not announced to this layer; it is noticed when someone asks, here
        // or in AudioPlay. A buffer marked started that no longer plays has run out.
        const bool playing = output.Playing(*buffer);
        // A buffer that ran to its end is stopped there, at position 0.
        if (buffer->started && !playing) {
            buffer->started = false;
            buffer->positionBytes = 0;
        }
        *status = playing ? kAudioStatusPlaying | (buffer->looping ? kAudioStatusLooping : 0) : 0;
        return 0;
    });
}

int32_t AudioSetCurrentPosition(AudioBuffer* buffer, uint32_t positionBytes) {
    AudioOutput& output = OutputOf(buffer);
    return Call(output, AudioCall::SetCurrentPosition, buffer->id, [&]() -> int32_t {
        if (positionBytes >= buffer->samples.size()) return kAudioErrorInvalidParam;
        // Asked before the position changes, so the answer concerns the playback under way. A
        // silent buffer only has its position stored, with no rewind and no event.
        const bool playing = output.Playing(*buffer);
        // Rounds down to a whole frame, so that playback cannot begin in the middle of a sample:
        // 1003 becomes 1000 with 4-byte frames.
        buffer->positionBytes = positionBytes - positionBytes % buffer->format.blockAlign;
        if (playing) {
            output.Rewind(*buffer);
            Keep(AudioEventKind::Rewind, *buffer);
        }
        return 0;
    });
}

int32_t AudioPlay(AudioBuffer* buffer, uint32_t reserved, uint32_t, uint32_t flags) {
    AudioOutput& output = OutputOf(buffer);
    return Call(output, AudioCall::Play, buffer->id, [&]() -> int32_t {
        if (reserved != 0 || (flags & ~kAudioPlayLooping) != 0) return kAudioErrorInvalidParam;
        // A buffer that ran to its end starts again from the beginning.
        if (buffer->started && !output.Playing(*buffer)) buffer->positionBytes = 0;
        // Set before Start and Keep, which both receive the buffer; the kept event records this
        // looping value.
        buffer->looping = (flags & kAudioPlayLooping) != 0;
        buffer->started = true;
        output.Start(*buffer);
        Keep(AudioEventKind::Start, *buffer);
        return 0;
    });
}

int32_t AudioStop(AudioBuffer* buffer) {
    AudioOutput& output = OutputOf(buffer);
    return Call(output, AudioCall::Stop, buffer->id, [&]() -> int32_t {
        output.Stop(*buffer);
        // Kept even when the buffer was already silent.
        Keep(AudioEventKind::Stop, *buffer);
        // Marks a deliberate stop. Left set, the next AudioPlay would take the buffer for one that
        // ran to its end and put its position back to 0.
        buffer->started = false;
        return 0;
    });
}

uint32_t AudioReleaseBuffer(AudioBuffer* buffer) {
    // The output, id and device are fetched while the buffer still exists. The output must forget
    // the buffer before it is deleted, and the device reference goes last, since dropping it may
    // delete the device and close the output.
    AudioOutput& output = OutputOf(buffer);
    const uint32_t id = buffer->id;
    AudioDevice* device = buffer->device;
    output.Forget(*buffer);
    delete buffer;
    --liveObjects;
    DropDeviceReference(device);
    output.Completed(AudioCall::ReleaseBuffer, id, 0);
    return 0;
}

}  // namespace platform

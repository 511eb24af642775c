#pragma once
// Private to the platform library: the device and buffer objects that every
// Linux audio output shares, and the table of operations each output fills.
// The DirectSound rules (argument checks, lock and unlock, references) live
// in Audio.cpp once; an output decides only whether a device can be had and
// what starting, rewinding and stopping a buffer does.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/posix/PlatformControl.h"

namespace platform {

class AudioOutput;

struct AudioDevice {
    AudioOutput* output;
    uint32_t id;
    uint32_t references;  // the owner's, plus one per live buffer
};

struct AudioBuffer {
    AudioDevice* device;
    uint32_t id;
    uint32_t flags;
    AudioFormat format;
    std::vector<uint8_t> samples;
    // What the buffer held at its last unlock: what plays.
    std::shared_ptr<const std::vector<uint8_t>> published;
    bool locked = false;
    bool started = false;  // between a play and a stop, ended or not
    bool looping = false;
    uint32_t positionBytes = 0;  // where the next play starts
    double startSeconds = 0;     // audio clock at the last start or rewind
    int32_t volume = 0;
    int32_t pan = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Asked before each call; a non-zero answer fails the call with it.
    virtual int32_t Intercept(AudioCall, uint32_t /*object*/) { return 0; }
    virtual void Completed(AudioCall, uint32_t /*object*/, int32_t /*result*/) {}

    // The first device object of the output opens it; the last one released closes it.
    virtual int32_t Open() = 0;
    virtual void Close() {}
    virtual void Start(AudioBuffer& buffer) = 0;   // from buffer.positionBytes
    virtual void Rewind(AudioBuffer& buffer) = 0;  // to buffer.positionBytes while playing
    virtual void Stop(AudioBuffer& buffer) = 0;
    virtual void Forget(AudioBuffer&) {}
    virtual bool Playing(const AudioBuffer& buffer) = 0;

    uint32_t openDevices = 0;
};

// Seconds a buffer sounds from `fromBytes` to its end.
double PlayingSeconds(const AudioBuffer& buffer, uint32_t fromBytes);

// Empties what RecordedAudioEvents returns.
void ForgetAudioEvents();

AudioOutput& NoDeviceOutput();
AudioOutput& RecorderOutput();
AudioOutput* SdlOutput();  // null when built without SDL2

}  // namespace platform

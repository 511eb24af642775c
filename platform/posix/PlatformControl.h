#pragma once
// How a host configures the platform library that every gauge module of its
// process shares on Linux (host/HostPlatform.h sets it up as every host of
// ours does). The audio part (the output, its clock and the recorder) serves
// the Windows build of gaugehost too, which compiles the recorder in and
// points the modules' DirectSound at it. Not used by gauge code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// The windows that lookup returns: the active window and, by class name, the
// simulator's main window ("FS98MAIN"). Both are null until set.
void SetActiveWindow(WindowHandle window);
void RegisterWindowClass(const std::string& className, WindowHandle window);

// Message boxes go to standard error and, when set, to this hook, which
// stands in for the user dismissing the box and gives its answer.
using MessageBoxHook = std::function<int32_t(WindowHandle owner, const std::string& text, const std::string& caption,
                                             uint32_t style)>;
void SetMessageBoxHook(MessageBoxHook hook);
void SetMessageBoxEcho(bool toStandardError);

// Prefix for shared-memory names, so that tests running side by side keep
// their blocks apart. Empty by default: the block's own name is used.
void SetSharedMemoryNamespace(const std::string& prefix);

// Removes the names of the shared blocks that this process holds and no
// other process holds too, as closing each last handle would; the blocks
// stay mapped. Safe in a signal handler: for a program about to end at once,
// which would leave the names behind.
void RemoveHeldSharedNamesNow();

// Makes the next `count` global-memory allocations fail after `skip` more
// succeed, as a machine out of memory would (for tests).
void FailGlobalAllocations(unsigned skip, unsigned count);
// Global-memory blocks not yet freed (for leak checks).
size_t LiveGlobalBlocks();

// Audio output for the sound objects of every module in the process. Applies
// to device objects created afterwards. Whichever output plays, every start,
// rewind and stop is kept with its time (RecordedAudioEvents).
enum class AudioOutputKind : uint8_t {
    None,      // no sound card: creating a device object fails
    Recorder,  // plays nothing and keeps every call; a buffer sounds for its length on the audio clock
    Sdl,       // real sound through SDL2
};
// False when this build has no such output (SDL2 missing); the output is
// then left as it was.
bool SetAudioOutput(AudioOutputKind kind);
// The output set last; None until one is.
AudioOutputKind CurrentAudioOutput();

// The host's frame time, stamped on every start and stop kept; a buffer that
// the recorder plays has ended once the clock passes its length.
void SetAudioClock(double seconds);
double AudioClock();

// The calls of the audio device interface, as the recorder names them.
enum class AudioCall : uint8_t {
    FormatMetrics,
    CreateDevice,
    SetCooperativeLevel,
    CreateBuffer,
    ReleaseDevice,
    LockBuffer,
    UnlockBuffer,
    SetVolume,
    SetPan,
    GetCaps,
    GetStatus,
    SetCurrentPosition,
    Play,
    Stop,
    ReleaseBuffer,
};
const char* AudioCallName(AudioCall call);

// One call the recorder saw. `object` numbers devices and buffers in the
// order they were made, from 1; 0 for calls on no object.
struct AudioCallRecord {
    AudioCall call;
    uint32_t object;
    int32_t result;
};

enum class AudioEventKind : uint8_t { Start, Rewind, Stop };

// The format of a recorded buffer, from its WAVEFORMATEX.
struct AudioFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};

// One start, rewind or stop of a buffer, with what it holds.
struct AudioEvent {
    AudioEventKind kind;
    double timeSeconds;  // the audio clock at the call
    uint32_t buffer;
    bool looping;
    AudioFormat format;
    std::shared_ptr<const std::vector<uint8_t>> samples;
};

// The recorder's calls; the starts, rewinds and stops of every output.
std::vector<AudioCallRecord> RecordedAudioCalls();
std::vector<AudioEvent> RecordedAudioEvents();
// Forgets the calls, the starts and stops, and every planned failure.
void ClearAudioRecording();
// The recorder fails the `count` calls of this kind that follow the next
// `skip` ones with `result`.
void FailAudioCall(AudioCall call, int32_t result, unsigned skip = 0, unsigned count = 1);
// Devices and buffers of any output not yet released (for leak checks).
size_t LiveAudioObjects();

}  // namespace platform

// The ADI tests' environment on Linux: the platform library that the host,
// the tests and every loaded module share is configured directly.
#include "tests/adi/TestEnvironment.h"

#include <map>

#include "platform/posix/PlatformControl.h"
#include "tests/adi/SoundFixtures.h"

namespace aditest {
namespace {

std::string sharedPrefix;
int mainWindow = 0;  // its address stands for the host's main window

}  // namespace

void UseOwnSharedNames(const std::string& prefix) {
    sharedPrefix = prefix;
    platform::SetSharedMemoryNamespace(prefix);
}

std::string SharedNamePrefix() { return sharedPrefix; }

bool MakeSharedMemoryFail() {
    // A slash inside a POSIX shared-memory name makes every create and open fail.
    platform::SetSharedMemoryNamespace("no/such/");
    return true;
}

bool RecordSounds() {
    platform::RegisterWindowClass("FS98MAIN", &mainWindow);
    if (!platform::SetAudioOutput(platform::AudioOutputKind::Recorder)) return false;
    platform::ClearAudioRecording();
    platform::SetAudioClock(0.0);
    return true;
}

void SetFrameTime(double seconds) { platform::SetAudioClock(seconds); }

namespace {

// Buffer numbers to the sound each was filled with.
std::map<uint32_t, std::string> BufferNames() {
    std::map<uint32_t, std::string> names;
    for (const platform::AudioEvent& event : platform::RecordedAudioEvents()) {
        if (event.samples != nullptr && !event.samples->empty()) {
            names[event.buffer] = FixtureSoundName(event.samples->front());
        }
    }
    return names;
}

}  // namespace

std::vector<PlayedSound> PlayedSounds() {
    std::vector<PlayedSound> played;
    for (const platform::AudioEvent& event : platform::RecordedAudioEvents()) {
        if (event.kind == platform::AudioEventKind::Stop) continue;
        const std::string name =
            event.samples != nullptr && !event.samples->empty() ? FixtureSoundName(event.samples->front()) : "?";
        played.push_back(PlayedSound{name, event.timeSeconds});
    }
    return played;
}

std::vector<std::string> ReleasedSounds() {
    const std::map<uint32_t, std::string> names = BufferNames();
    std::vector<std::string> released;
    for (const platform::AudioCallRecord& record : platform::RecordedAudioCalls()) {
        if (record.call != platform::AudioCall::ReleaseBuffer) continue;
        const auto found = names.find(record.object);
        released.push_back(found == names.end() ? "?" : found->second);
    }
    return released;
}

void* SoundWindow() { return &mainWindow; }

}  // namespace aditest

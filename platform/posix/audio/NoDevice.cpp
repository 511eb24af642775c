// The output of a machine without a sound card: no device object can be had,
// so no buffer ever exists.
#include "platform/posix/audio/AudioOutput.h"

namespace platform {
namespace {

class NoDevice final : public AudioOutput {
public:
    int32_t Open() override { return kAudioErrorNoDriver; }
    void Start(AudioBuffer&) override {}
    void Rewind(AudioBuffer&) override {}
    void Stop(AudioBuffer&) override {}
    bool Playing(const AudioBuffer&) override { return false; }
};

}  // namespace

AudioOutput& NoDeviceOutput() {
    static NoDevice output;
    return output;
}

}  // namespace platform

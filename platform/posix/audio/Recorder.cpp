// The recorder: an output that plays nothing and keeps every call in the
// call log with its result (the starts, rewinds and stops that every output
// keeps give the bench its soundtrack). A buffer has ended once the audio
// clock passes its length. The
// failure plan makes chosen calls fail, to drive the sound library's failure
// paths.
#include <map>

#include "platform/posix/audio/AudioOutput.h"

namespace platform {
namespace {

struct PlannedFailure {
    int32_t result;
    unsigned skip;
    unsigned count;
};

class Recorder final : public AudioOutput {
public:
    int32_t Intercept(AudioCall call, uint32_t) override {
        const auto found = failures_.find(call);
        if (found == failures_.end()) return 0;
        PlannedFailure& plan = found->second;
        if (plan.skip > 0) {
            --plan.skip;
            return 0;
        }
        const int32_t result = plan.result;
        if (--plan.count == 0) failures_.erase(found);
        return result;
    }
    void Completed(AudioCall call, uint32_t object, int32_t result) override { calls_.push_back({call, object, result}); }

    int32_t Open() override { return 0; }
    void Start(AudioBuffer& buffer) override { buffer.startSeconds = AudioClock(); }
    void Rewind(AudioBuffer& buffer) override { buffer.startSeconds = AudioClock(); }
    void Stop(AudioBuffer&) override {}
    bool Playing(const AudioBuffer& buffer) override {
        if (!buffer.started) return false;
        return buffer.looping || AudioClock() < buffer.startSeconds + PlayingSeconds(buffer, buffer.positionBytes);
    }

    void Plan(AudioCall call, PlannedFailure failure) {
        if (failure.count == 0) return;
        failures_[call] = failure;
    }
    void Clear() {
        calls_.clear();
        failures_.clear();
    }
    const std::vector<AudioCallRecord>& calls() const { return calls_; }

private:
    std::vector<AudioCallRecord> calls_;
    std::map<AudioCall, PlannedFailure> failures_;
};

Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

}  // namespace

AudioOutput& RecorderOutput() { return TheRecorder(); }

std::vector<AudioCallRecord> RecordedAudioCalls() { return TheRecorder().calls(); }
void ClearAudioRecording() {
    TheRecorder().Clear();
    ForgetAudioEvents();
}
void FailAudioCall(AudioCall call, int32_t result, unsigned skip, unsigned count) {
    TheRecorder().Plan(call, {result, skip, count});
}

}  // namespace platform

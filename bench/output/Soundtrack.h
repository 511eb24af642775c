#pragma once
// The run's soundtrack: every sound the gauges started, mixed in at its
// frame time. Each buffer sounds once at a time, as one DirectSound buffer
// per sound does: a restart or a stop cuts what it was playing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Result.h"

namespace bench {

struct PcmFormat {
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint16_t bitsPerSample;  // 8 (unsigned) or 16 (signed)
};

// Mono samples from -1 to 1 at `outputRate`, from interleaved PCM bytes:
// channels averaged, resampled linearly. Empty for a format it cannot read.
std::vector<float> DecodePcm(const PcmFormat& format, const std::vector<uint8_t>& bytes, uint32_t outputRate);

class Soundtrack {
public:
    static constexpr uint32_t kRate = 22050;
    // The file is mixed and written this many samples at a time, so a long
    // flight's soundtrack never lies in memory whole.
    static constexpr size_t kBlockSamples = size_t{1} << 16;

    // A start of `buffer` at a time: from the beginning, cutting its earlier play.
    void Start(uint32_t buffer, double timeSeconds, const PcmFormat& format, const std::vector<uint8_t>& bytes,
               bool looping);
    // Returns whether the buffer was still sounding, so the stop cut it short.
    bool Stop(uint32_t buffer, double timeSeconds);

    // Mixes every play into `durationSeconds` of 16-bit mono WAV.
    Status Write(const std::string& path, double durationSeconds) const;
    // Samples `firstSample` on of the mix, as many as `block` holds, within full scale.
    void MixInto(size_t firstSample, std::vector<float>& block) const;
    // The whole mix at once, for tests.
    std::vector<float> Mix(double durationSeconds) const;

private:
    // A buffer's samples, decoded once for all its plays.
    struct Sound {
        PcmFormat format;
        std::vector<uint8_t> bytes;
        std::vector<float> samples;
    };
    struct Play {
        size_t sound;  // index into sounds_
        double startSeconds;
        double stopSeconds;  // when cut; infinity until then
        bool looping;
    };
    std::vector<Sound> sounds_;
    std::map<uint32_t, size_t> lastSound_;  // buffer -> the sound it last played
    std::vector<Play> plays_;
    std::map<uint32_t, size_t> playing_;  // buffer -> its last play
};

}  // namespace bench

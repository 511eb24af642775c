/*
 * Keeps a timeline of plays and turns it into mono samples only when asked. Start decodes a sound
 * to kRate, unless the buffer's last sound was the same, and adds a play; Stop sets the time at
 * which the buffer's current play is cut. Mixing changes none of this: MixInto works out any
 * stretch of the timeline by itself, so Write can go block by block while Mix takes everything in
 * one call.
 */
#include "bench/output/Soundtrack.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/LittleEndian.h"

namespace bench {

// Bytes after the last whole frame are ignored: 16-bit stereo has 4 bytes a frame, so 10 bytes
// give 2 frames.
std::vector<float> DecodePcm(const PcmFormat& format, const std::vector<uint8_t>& bytes, uint32_t outputRate) {
    if (format.channels == 0 || format.samplesPerSecond == 0 || outputRate == 0 ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16)) {
        return {};
    }
    const size_t bytesPerSample = format.bitsPerSample / 8;
    const size_t frameBytes = bytesPerSample * format.channels;
    const size_t frames = bytes.size() / frameBytes;
    std::vector<float> mono(frames);
    for (size_t frame = 0; frame < frames; ++frame) {
        float sum = 0;
        for (size_t channel = 0; channel < format.channels; ++channel) {
            const uint8_t* sample = &bytes[frame * frameBytes + channel * bytesPerSample];
            // Unsigned 8-bit samples rest at 128, so 0 becomes -1 and 255 about 0.992; 16-bit
            // samples are already centred on 0.
            sum += bytesPerSample == 1 ? (sample[0] - 128) / 128.0f
                                       : static_cast<int16_t>(base::ReadU16(sample)) / 32768.0f;
        }
        mono[frame] = sum / format.channels;
    }
    // The check for empty also keeps size() - 1 below from wrapping around.
    if (format.samplesPerSecond == outputRate || mono.empty()) return mono;
    // Input samples per output sample. From 11025 to 22050 the step is 0.5, so 4 samples become
    // floor(3 / 0.5) + 1 = 7, the last of them exactly on the final input sample.
    const double step = static_cast<double>(format.samplesPerSecond) / outputRate;
    std::vector<float> resampled(static_cast<size_t>(std::floor((mono.size() - 1) / step)) + 1);
    for (size_t i = 0; i < resampled.size(); ++i) {
        const double at = i * step;
        const size_t before = static_cast<size_t>(at);
        const size_t after = std::min(before + 1, mono.size() - 1);
        const float t = static_cast<float>(at - before);
        resampled[i] = mono[before] * (1 - t) + mono[after] * t;
    }
    return resampled;
}

namespace {

bool SameFormat(const PcmFormat& a, const PcmFormat& b) {
    return a.channels == b.channels && a.samplesPerSecond == b.samplesPerSecond && a.bitsPerSample == b.bitsPerSample;
}

// Rounds up, so a part of a sample still counts as one; a negative duration gives none.
size_t Samples(double durationSeconds) {
    return static_cast<size_t>(std::ceil(std::max(0.0, durationSeconds) * Soundtrack::kRate));
}

}  // namespace

void Soundtrack::Start(uint32_t buffer, double timeSeconds, const PcmFormat& format, const std::vector<uint8_t>& bytes,
                       bool looping) {
    // Must come before playing_ is overwritten below, or the earlier play could no longer be found
    // and cut.
    Stop(buffer, timeSeconds);
    // A buffer started again mostly plays what it played before.
    const auto last = lastSound_.find(buffer);
    // Only the sound this buffer played last is compared. Entries in sounds_ are never removed, so
    // the indexes held by plays stay valid.
    if (last == lastSound_.end() || !SameFormat(sounds_[last->second].format, format) ||
        sounds_[last->second].bytes != bytes) {
        sounds_.push_back(Sound{format, bytes, DecodePcm(format, bytes, kRate)});
        lastSound_[buffer] = sounds_.size() - 1;
    }
    playing_[buffer] = plays_.size();
    plays_.push_back(Play{lastSound_[buffer], timeSeconds, std::numeric_limits<double>::infinity(), looping});
}

bool Soundtrack::Stop(uint32_t buffer, double timeSeconds) {
    const auto found = playing_.find(buffer);
    if (found == playing_.end()) return false;
    Play& play = plays_[found->second];
    playing_.erase(found);
    const double endSeconds = play.startSeconds + static_cast<double>(sounds_[play.sound].samples.size()) / kRate;
    // A play that ran out before this time was not cut. Its stop time stays infinite, and MixInto
    // ends it by its length.
    if (!play.looping && endSeconds <= timeSeconds) return false;
    play.stopSeconds = std::min(play.stopSeconds, timeSeconds);
    return true;
}

void Soundtrack::MixInto(size_t firstSample, std::vector<float>& block) const {
    std::fill(block.begin(), block.end(), 0.0f);
    const size_t endSample = firstSample + block.size();
    for (const Play& play : plays_) {
        const std::vector<float>& samples = sounds_[play.sound].samples;
        if (samples.empty()) continue;
        const size_t start = static_cast<size_t>(std::lround(play.startSeconds * kRate));
        // Infinity cannot be converted to an integer, so an uncut play runs to the end of the
        // block.
        size_t stop = std::isinf(play.stopSeconds) ? endSample
                                                   : static_cast<size_t>(std::max(0.0, play.stopSeconds * kRate));
        if (!play.looping) stop = std::min(stop, start + samples.size());
        const size_t from = std::max(start, firstSample);
        const size_t to = std::min(stop, endSample);
        // Finds the place in the sound at which this block begins: a loop of 100 samples started
        // at 1000 is at sample 50 when the block begins at 1250. A play outside the block has to
        // at or below from and adds nothing.
        for (size_t at = from, i = (from - start) % samples.size(); at < to; ++at) {
            block[at - firstSample] += samples[i];
            if (++i == samples.size()) i = 0;
        }
    }
    // Limited only after all plays are summed, so that loud sounds of opposite sign can still
    // cancel out.
    for (float& sample : block) sample = std::clamp(sample, -1.0f, 1.0f);
}

std::vector<float> Soundtrack::Mix(double durationSeconds) const {
    std::vector<float> mix(Samples(durationSeconds));
    MixInto(0, mix);
    return mix;
}

Status Soundtrack::Write(const std::string& path, double durationSeconds) const {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return Error{path + ": " + sf_strerror(nullptr)};
    const size_t total = Samples(durationSeconds);
    std::vector<float> block;
    bool written = true;
    for (size_t first = 0; first < total && written; first += block.size()) {
        // The last block is shorter: 70000 samples are written as 65536 and then 4464.
        block.resize(std::min(kBlockSamples, total - first));
        MixInto(first, block);
        written = sf_write_float(file, block.data(), static_cast<sf_count_t>(block.size())) ==
                  static_cast<sf_count_t>(block.size());
    }
    // Closed even after a failed write, and a failure to close counts as a failed save too.
    const int closed = sf_close(file);
    if (!written || closed != 0) return Error{path + ": cannot write the soundtrack"};
    return Ok();
}

}  // namespace bench

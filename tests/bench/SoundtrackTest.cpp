// The soundtrack mix and the naming of recorded sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "base/LittleEndian.h"
#include "bench/output/Soundtrack.h"
#include "host/SoundCatalogue.h"

using namespace bench;

namespace {

// Channels, rate, bits. The rate is that of the output, so these sounds are not resampled and
// their levels and lengths can be checked exactly.
constexpr PcmFormat kMono16{1, Soundtrack::kRate, 16};

// A 16-bit mono sound of `samples` samples at a constant level.
std::vector<uint8_t> Constant(size_t samples, int16_t level) {
    std::vector<uint8_t> bytes;
    // The cast keeps the two's complement bits of a negative level, and the bytes go out low byte
    // first, as PCM data has them.
    for (size_t i = 0; i < samples; ++i) base::AppendU16(bytes, static_cast<uint16_t>(level));
    return bytes;
}

TEST(Soundtrack, DecodesEightAndSixteenBitsToMono) {
    // Eight-bit samples are unsigned with silence at 128: (0 - 128) / 128 = -1 and (255 - 128) /
    // 128 = 127/128, so full scale upwards is just short of 1.
    EXPECT_EQ(DecodePcm(PcmFormat{1, 8000, 8}, {0, 128, 255}, 8000), (std::vector<float>{-1.0f, 0.0f, 127 / 128.0f}));
    // Stereo 16-bit: the two channels are averaged.
    const std::vector<uint8_t> stereo = {0x00, 0x40, 0x00, 0x20};  // 16384 and 8192
    // 16384 / 32768 = 0.5 and 8192 / 32768 = 0.25, whose mean is 0.375. One frame of two channels
    // gives one sample.
    EXPECT_EQ(DecodePcm(PcmFormat{2, 8000, 16}, stereo, 8000), (std::vector<float>{0.375f}));
    EXPECT_TRUE(DecodePcm(PcmFormat{1, 8000, 24}, {1, 2, 3}, 8000).empty()) << "a format it cannot read gives nothing";
}

TEST(Soundtrack, ResamplesToTheOutputRate) {
    const std::vector<float> doubled = DecodePcm(PcmFormat{1, 11025, 8}, {128, 192}, 22050);
    // Three samples and not four: at twice the rate the outputs fall at input positions 0, 0.5 and
    // 1, and nothing is made up past the last input sample.
    ASSERT_EQ(doubled.size(), 3u);
    EXPECT_FLOAT_EQ(doubled[1], 0.25f) << "halfway between 0 and 0.5";
}

TEST(Soundtrack, ARestartCutsTheEarlierPlayOfTheSameBuffer) {
    Soundtrack track;
    const std::vector<uint8_t> second = Constant(Soundtrack::kRate, 8192);  // one second at 0.25
    // The first play sounds from 0 until it is cut at 0.5, the second from 0.5 to 1.5. The mix is
    // read at 0.25, 0.75, 1.25 and 1.75 seconds, one point in each stretch.
    track.Start(1, 0.0, kMono16, second, false);
    track.Start(1, 0.5, kMono16, second, false);
    const std::vector<float> mix = track.Mix(2.0);
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate / 4], 0.25f);
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate * 3 / 4], 0.25f) << "not 0.5: the first play was cut";
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate * 5 / 4], 0.25f) << "the restart plays its full length";
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate * 7 / 4], 0.0f);
}

TEST(Soundtrack, DifferentBuffersOverlapAndAStopCutsOnlyItsOwn) {
    Soundtrack track;
    const std::vector<uint8_t> second = Constant(Soundtrack::kRate, 8192);
    track.Start(1, 0.0, kMono16, second, false);
    track.Start(2, 0.0, kMono16, second, false);
    // Stop tells whether it cut a play short. Both sounds would end at 1 second, so a stop at 0.5
    // cuts one and a stop at 3 finds nothing left to cut.
    EXPECT_TRUE(track.Stop(2, 0.5));
    EXPECT_FALSE(track.Stop(1, 3.0)) << "a stop after the end cuts nothing";
    const std::vector<float> mix = track.Mix(1.0);
    // Both buffers sound at a quarter of a second, 0.25 + 0.25; after the stop only buffer 1 is
    // left.
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate / 4], 0.5f);
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate * 3 / 4], 0.25f);
}

TEST(Soundtrack, TheMixIsHeldWithinFullScale) {
    Soundtrack track;
    const std::vector<uint8_t> loud = Constant(100, 30000);
    // Each play is at 30000 / 32768, about 0.92, so the four add up to about 3.66 before the sum
    // is limited.
    for (uint32_t buffer = 1; buffer <= 4; ++buffer) track.Start(buffer, 0.0, kMono16, loud, false);
    EXPECT_FLOAT_EQ(track.Mix(0.01)[10], 1.0f);
}

TEST(Soundtrack, ABufferRestartedWithOtherSamplesPlaysTheNewOnes) {
    Soundtrack track;
    track.Start(1, 0.0, kMono16, Constant(Soundtrack::kRate, 8192), false);
    track.Start(1, 0.5, kMono16, Constant(Soundtrack::kRate, 16384), false);
    // The same samples as the play before, yet a new play: without it the second would end at 1.5
    // seconds and the check at 1.75 would find silence.
    track.Start(1, 1.0, kMono16, Constant(Soundtrack::kRate, 16384), false);
    const std::vector<float> mix = track.Mix(2.0);
    // The mix is made after the three starts, so the first play must have kept its own samples
    // when the buffer was given others.
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate / 4], 0.25f);
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate * 3 / 4], 0.5f);
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate * 7 / 4], 0.5f);
}

// Plays that start, end, loop and are cut at every kind of place.
Soundtrack BusyTrack() {
    Soundtrack track;
    std::vector<uint8_t> ramp;  // 1000 samples rising, so a wrong offset shows
    // The last step is 999 * 30 = 29970, which still fits a signed 16-bit sample, so the ramp
    // never wraps.
    for (int i = 0; i < 1000; ++i) base::AppendU16(ramp, static_cast<uint16_t>(i * 30));
    track.Start(1, 0.0, kMono16, ramp, false);
    track.Start(2, 0.01, kMono16, ramp, true);  // loops until cut
    // Stereo, 8 bits and another rate, to bring conversion into the mix: 3000 bytes are 1500
    // frames, about 0.136 seconds.
    track.Start(3, 0.02, PcmFormat{2, 11025, 8}, std::vector<uint8_t>(3000, 200), false);
    track.Start(1, 0.03, kMono16, ramp, false);  // restart cuts the first play
    track.Stop(2, 0.15);
    track.Start(4, 0.149, kMono16, ramp, false);  // ends after the track
    return track;
}

TEST(Soundtrack, MixedInBlocksEqualsMixedWhole) {
    const Soundtrack track = BusyTrack();
    constexpr double kSeconds = 0.16;
    const std::vector<float> whole = track.Mix(kSeconds);
    ASSERT_EQ(whole.size(), static_cast<size_t>(std::ceil(kSeconds * Soundtrack::kRate)));
    // Sizes from a single sample upwards; the last one leaves a final block of just one sample.
    for (size_t blockSamples : {size_t{1}, size_t{7}, size_t{441}, size_t{1000}, size_t{2205}, whole.size() - 1}) {
        std::vector<float> joined;
        std::vector<float> block;
        // The step reads block.size() after the body has resized it, so the empty block at the
        // start does no harm and a shortened last block ends the loop exactly.
        for (size_t first = 0; first < whole.size(); first += block.size()) {
            block.resize(std::min(blockSamples, whole.size() - first));
            // The block still holds the samples of the round before, so MixInto has to overwrite
            // them and not add to them.
            track.MixInto(first, block);
            joined.insert(joined.end(), block.begin(), block.end());
        }
        // Exact equality, with no tolerance: a sample must come out the same wherever its block
        // begins.
        EXPECT_EQ(joined, whole) << "blocks of " << blockSamples << " samples";
    }
}

TEST(Soundtrack, TheFileHoldsTheMixAcrossItsWriteBlocks) {
    Soundtrack track;
    // One second at 0.25 across the first block's end.
    const double start = (Soundtrack::kBlockSamples - Soundtrack::kRate / 2) / static_cast<double>(Soundtrack::kRate);
    track.Start(1, start, kMono16, Constant(Soundtrack::kRate, 8192), false);
    // Two full write blocks and half a second more, so the last block written is a partial one.
    const double seconds = 2.0 * Soundtrack::kBlockSamples / Soundtrack::kRate + 0.5;
    const std::string path = ::testing::TempDir() + "blocks.wav";
    ASSERT_TRUE(track.Write(path, seconds));
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> data;
    ASSERT_TRUE(host::ReadWaveData(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}), data));
    ASSERT_EQ(data.size(), 2 * static_cast<size_t>(std::ceil(seconds * Soundtrack::kRate)));
    const auto sample = [&](size_t at) { return static_cast<int16_t>(data[2 * at] | data[2 * at + 1] << 8); };
    // Rounded and not cut off, because the division and multiplication may land just below the
    // whole number and a plain cast would then be one sample early.
    const size_t first = static_cast<size_t>(std::lround(start * Soundtrack::kRate));
    EXPECT_EQ(sample(first - 1), 0);
    // The first and last sample of the sound and the two on either side of the block boundary,
    // where a lost or doubled sample would show.
    for (size_t at : {first, Soundtrack::kBlockSamples - 1, Soundtrack::kBlockSamples, first + Soundtrack::kRate - 1}) {
        EXPECT_NEAR(sample(at), 8192, 1) << "sample " << at;
    }
    EXPECT_EQ(sample(first + Soundtrack::kRate), 0);
    EXPECT_EQ(sample(data.size() / 2 - 1), 0);
}

// A RIFF WAVE file around `data`, with an extra chunk of odd length first.
std::vector<uint8_t> WaveFile(const std::vector<uint8_t>& data) {
    // The LIST chunk holds three bytes and a pad byte, since RIFF chunks start at even offsets; a
    // reader that forgets the pad looks for the next chunk one byte too early. The size in the
    // RIFF header is left at 0, so reading must not depend on it.
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T', 3, 0, 0, 0, 1, 2, 3, 0};
    // Only the lowest byte of the size is filled in, so the data must stay under 256 bytes.
    for (uint8_t byte : std::initializer_list<uint8_t>{'d', 'a', 't', 'a', static_cast<uint8_t>(data.size()), 0, 0, 0}) {
        file.push_back(byte);
    }
    for (uint8_t byte : data) file.push_back(byte);
    return file;
}

TEST(SoundCatalogue, ReadsTheDataChunkAndRefusesBrokenFiles) {
    std::vector<uint8_t> data;
    ASSERT_TRUE(host::ReadWaveData(WaveFile({5, 6, 7, 8}), data));
    EXPECT_EQ(data, (std::vector<uint8_t>{5, 6, 7, 8}));
    std::vector<uint8_t> truncated = WaveFile({5, 6, 7, 8});
    // The chunk still claims four bytes while only three are left.
    truncated.resize(truncated.size() - 1);
    EXPECT_FALSE(host::ReadWaveData(truncated, data)) << "a data chunk longer than the file";
    EXPECT_FALSE(host::ReadWaveData({'R', 'I', 'F', 'F'}, data));
    std::vector<uint8_t> noData = WaveFile({});
    // 24 bytes are the 12 of the header, the 8 that head the LIST chunk, its 3 and the pad. What
    // is left is well formed but has no data chunk, which differs from an empty one.
    noData.resize(24);
    EXPECT_FALSE(host::ReadWaveData(noData, data));
}

TEST(SoundCatalogue, NamesSamplesByTheirBytes) {
    host::SoundCatalogue catalogue;
    catalogue.Add("qv1000.wav", {1, 2, 3});
    catalogue.Add("qvFlagClick.wav", {1, 2, 4});
    // The two sounds have the same length and differ in the last byte only, so the whole content
    // must count. The start of a known sound, as in the next check, matches neither.
    EXPECT_EQ(catalogue.NameOf({1, 2, 4}), "qvFlagClick.wav");
    EXPECT_EQ(catalogue.NameOf({1, 2}), "");
}

TEST(SoundCatalogue, TellsCalloutsFromOtherSounds) {
    // A callout is the number between qv and .wav; MIN is the one word that counts too. Other
    // names, an empty middle part and a name without the prefix give an empty string.
    EXPECT_EQ(host::CalloutOf("qv2500.wav"), "2500");
    EXPECT_EQ(host::CalloutOf("qvMIN.wav"), "minimums");
    EXPECT_EQ(host::CalloutOf("qvFlagClick.wav"), "");
    EXPECT_EQ(host::CalloutOf("qv.wav"), "");
    EXPECT_EQ(host::CalloutOf("buffer 3"), "");
}

}  // namespace

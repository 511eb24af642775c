// The soundtrack mix and the naming of recorded sounds.
#include <gtest/gtest.h>

#include "bench/output/Soundtrack.h"
#include "bench/run/SoundCatalogue.h"

namespace {

constexpr PcmFormat kMono16{1, Soundtrack::kRate, 16};

// A 16-bit mono sound of `samples` samples at a constant level.
std::vector<uint8_t> Constant(size_t samples, int16_t level) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < samples; ++i) {
        bytes.push_back(static_cast<uint8_t>(level & 0xFF));
        bytes.push_back(static_cast<uint8_t>((level >> 8) & 0xFF));
    }
    return bytes;
}

TEST(Soundtrack, DecodesEightAndSixteenBitsToMono) {
    EXPECT_EQ(DecodePcm(PcmFormat{1, 8000, 8}, {0, 128, 255}, 8000), (std::vector<float>{-1.0f, 0.0f, 127 / 128.0f}));
    // Stereo 16-bit: the two channels are averaged.
    const std::vector<uint8_t> stereo = {0x00, 0x40, 0x00, 0x20};  // 16384 and 8192
    EXPECT_EQ(DecodePcm(PcmFormat{2, 8000, 16}, stereo, 8000), (std::vector<float>{0.375f}));
    EXPECT_TRUE(DecodePcm(PcmFormat{1, 8000, 24}, {1, 2, 3}, 8000).empty()) << "a format it cannot read gives nothing";
}

TEST(Soundtrack, ResamplesToTheOutputRate) {
    const std::vector<float> doubled = DecodePcm(PcmFormat{1, 11025, 8}, {128, 192}, 22050);
    ASSERT_EQ(doubled.size(), 3u);
    EXPECT_FLOAT_EQ(doubled[1], 0.25f) << "halfway between 0 and 0.5";
}

TEST(Soundtrack, ARestartCutsTheEarlierPlayOfTheSameBuffer) {
    Soundtrack track;
    const std::vector<uint8_t> second = Constant(Soundtrack::kRate, 8192);  // one second at 0.25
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
    EXPECT_TRUE(track.Stop(2, 0.5));
    EXPECT_FALSE(track.Stop(1, 3.0)) << "a stop after the end cuts nothing";
    const std::vector<float> mix = track.Mix(1.0);
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate / 4], 0.5f);
    EXPECT_FLOAT_EQ(mix[Soundtrack::kRate * 3 / 4], 0.25f);
}

TEST(Soundtrack, TheMixIsHeldWithinFullScale) {
    Soundtrack track;
    const std::vector<uint8_t> loud = Constant(100, 30000);
    for (uint32_t buffer = 1; buffer <= 4; ++buffer) track.Start(buffer, 0.0, kMono16, loud, false);
    EXPECT_FLOAT_EQ(track.Mix(0.01)[10], 1.0f);
}

// A RIFF WAVE file around `data`, with an extra chunk of odd length first.
std::vector<uint8_t> WaveFile(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T', 3, 0, 0, 0, 1, 2, 3, 0};
    for (uint8_t byte : std::initializer_list<uint8_t>{'d', 'a', 't', 'a', static_cast<uint8_t>(data.size()), 0, 0, 0}) {
        file.push_back(byte);
    }
    for (uint8_t byte : data) file.push_back(byte);
    return file;
}

TEST(SoundCatalogue, ReadsTheDataChunkAndRefusesBrokenFiles) {
    std::vector<uint8_t> data;
    ASSERT_TRUE(ReadWaveData(WaveFile({5, 6, 7, 8}), data));
    EXPECT_EQ(data, (std::vector<uint8_t>{5, 6, 7, 8}));
    std::vector<uint8_t> truncated = WaveFile({5, 6, 7, 8});
    truncated.resize(truncated.size() - 1);
    EXPECT_FALSE(ReadWaveData(truncated, data)) << "a data chunk longer than the file";
    EXPECT_FALSE(ReadWaveData({'R', 'I', 'F', 'F'}, data));
    std::vector<uint8_t> noData = WaveFile({});
    noData.resize(24);
    EXPECT_FALSE(ReadWaveData(noData, data));
}

TEST(SoundCatalogue, NamesSamplesByTheirBytes) {
    SoundCatalogue catalogue;
    catalogue.Add("qv1000.wav", {1, 2, 3});
    catalogue.Add("qvFlagClick.wav", {1, 2, 4});
    EXPECT_EQ(catalogue.NameOf({1, 2, 4}), "qvFlagClick.wav");
    EXPECT_EQ(catalogue.NameOf({1, 2}), "");
}

TEST(SoundCatalogue, TellsCalloutsFromOtherSounds) {
    EXPECT_EQ(CalloutOf("qv2500.wav"), "2500");
    EXPECT_EQ(CalloutOf("qvMIN.wav"), "minimums");
    EXPECT_EQ(CalloutOf("qvFlagClick.wav"), "");
    EXPECT_EQ(CalloutOf("qv.wav"), "");
    EXPECT_EQ(CalloutOf("buffer 3"), "");
}

}  // namespace

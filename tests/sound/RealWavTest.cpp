// WAVE files that other programs wrote (sox, espeak-ng, libsndfile), made at
// build time: PCM files load with the very samples sox decodes from them;
// other formats load as what they are, or are refused, and are never PCM.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "sound/SoundObject.h"
#include "tests/sound/WavTestSupport.h"

namespace {

using namespace wavtest;

struct RealRow {
    const char* name;  // file name without ".wav"
    WavResult result;
    uint16_t formatTag;
    uint16_t extraBytes;
    bool pcm;  // and a ".raw" of its samples beside it
};
void PrintTo(const RealRow& row, std::ostream* out) { *out << row.name; }

const RealRow kRealRows[] = {
    {"espeak", 0, 1, 0, true},
    {"espeak_list", 0, 1, 0, true},
    {"espeak_u8", 0, 1, 0, true},
    {"sox_u8", 0, 1, 0, true},
    {"sox_s16_stereo", 0, 1, 0, true},
    {"sox_s24_pcm", 0, 1, 0, true},
    {"sndfile_s16", 0, 1, 0, true},
    // Its RIFF size leaves out the LIST chunk before the data.
    {"sndfile_list_outside_riff", 0, 1, 0, true},
    {"sox_s24_extensible", 0, 0xFFFE, 22, false},
    {"sox_f32", 0, 3, 0, false},
    {"sox_alaw", 0, 6, 0, false},
    {"sox_ulaw", 0, 7, 0, false},
    {"sox_ima_adpcm", 0, 0x11, 2, false},
    {"sox_ms_adpcm", 0, 2, 32, false},
    {"sox_gsm", 0, 0x31, 2, false},
    // A float format without the extra count it needs.
    {"sndfile_f32_peak", WAV_E_READ, 0, 0, false},
};

std::string RealPath(const char* name, const char* extension) {
#ifdef REAL_WAV_DIR
    return std::string(REAL_WAV_DIR) + "/" + name + extension;
#else
    return std::string(name) + extension;
#endif
}

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RealWav : public testing::TestWithParam<RealRow> {
protected:
    void SetUp() override {
#ifndef REAL_WAV_DIR
        GTEST_SKIP() << "sox, espeak-ng or libsndfile's programs were missing when the build was configured";
#endif
    }
};

TEST_P(RealWav, LoadsOrIsRefused) {
    const RealRow& row = GetParam();
    BlockLeakCheck leaks;
    const std::string path = RealPath(row.name, ".wav");
    Loaded loaded;
    loaded.result = WavLoadFile(path.c_str(), &loaded.dataBytes, &loaded.format, &loaded.data);
    ASSERT_EQ(loaded.result, row.result) << path;
    EXPECT_EQ(WavIsPcm(path.c_str()), row.pcm ? 1 : 0);
    if (row.result != 0) return;
    EXPECT_EQ(loaded.format->formatTag, row.formatTag);
    EXPECT_EQ(loaded.format->extraBytes, row.extraBytes);
    EXPECT_GT(loaded.dataBytes, 0u);
    if (row.pcm) {
        const Bytes decoded = ReadAll(RealPath(row.name, ".raw"));
        ASSERT_FALSE(decoded.empty());
        EXPECT_EQ(Bytes(loaded.data, loaded.data + loaded.dataBytes), decoded) << "samples differ from sox's";
    }
    Release(loaded);
}

TEST_P(RealWav, SoundLoadTakesOnlyPcm) {
    const RealRow& row = GetParam();
    std::vector<std::string> messages;
    platform::SetAudioOutput(platform::AudioOutputKind::Recorder);
    platform::SetMessageBoxEcho(false);
    platform::SetMessageBoxHook([&](platform::WindowHandle, const std::string& text, const std::string&, uint32_t) {
        messages.push_back(text);
        return 1;
    });
    SoundObject* sound = SoundLoad(nullptr, RealPath(row.name, ".wav").c_str());
    EXPECT_EQ(sound != nullptr, row.pcm);
    if (!row.pcm) {
        EXPECT_EQ(messages, std::vector<std::string>{"Sound-File ungueltig\n"});
    }
    SoundFree(nullptr, sound);
    if (SoundDevice != nullptr) platform::AudioReleaseDevice(SoundDevice);
    SoundDevice = nullptr;
    platform::SetMessageBoxHook(nullptr);
    platform::SetMessageBoxEcho(true);
    platform::SetAudioOutput(platform::AudioOutputKind::None);
    EXPECT_EQ(platform::LiveAudioObjects(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, RealWav, testing::ValuesIn(kRealRows), RowName());

}  // namespace

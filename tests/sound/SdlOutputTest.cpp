// The SDL2 output end to end, on SDL's "disk" driver: a sound that is played
// ends by itself and its tone arrives in what SDL wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "sound/SoundObject.h"
#include "tests/sound/WavTestSupport.h"

namespace {

using namespace wavtest;

// A tenth of a second of 440 Hz, 16-bit mono at 22050 Hz.
Bytes Tone() {
    Bytes samples;
    for (int i = 0; i < 2205; ++i) {
        const auto value = static_cast<int16_t>(16000 * std::sin(2 * 3.14159265 * 440 * i / 22050.0));
        base::AppendU16(samples, static_cast<uint16_t>(value));
    }
    return Riff({PcmFormat(1, 22050, 16), Chunk("data", samples)});
}

TEST(SdlOutput, PlaysToTheEndIntoSdl) {
    const std::string output = TempPath("sdl-disk");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    if (!platform::SetAudioOutput(platform::AudioOutputKind::Sdl)) GTEST_SKIP() << "built without SDL2";
    const std::string path = TempPath("sdl-tone");
    ASSERT_TRUE(WriteFile(path, Tone()));

    SoundObject* sound = SoundLoad(nullptr, path.c_str());
    ASSERT_NE(sound, nullptr);
    ASSERT_EQ(SoundPlay(nullptr, sound), 0);
    uint32_t status = platform::kAudioStatusPlaying;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((status & platform::kAudioStatusPlaying) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(platform::AudioGetStatus(sound->buffer, &status), 0);
    }
    EXPECT_EQ(status & platform::kAudioStatusPlaying, 0u) << "a non-looping sound stops at its end";
    SoundFree(nullptr, sound);  // the last buffer and the device go: SDL closes
    platform::SetAudioOutput(platform::AudioOutputKind::None);
    EXPECT_EQ(platform::LiveAudioObjects(), 0u);

    std::ifstream in(output, std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    float loudest = 0;
    for (size_t i = 0; i + 4 <= written.size(); i += 4) {
        float sample = 0;
        std::memcpy(&sample, written.data() + i, sizeof sample);
        loudest = std::fmax(loudest, std::fabs(sample));
    }
    EXPECT_NEAR(loudest, 16000 / 32768.0, 0.05) << "the tone at full volume, centred";
    std::remove(path.c_str());
    std::remove(output.c_str());
}

}  // namespace

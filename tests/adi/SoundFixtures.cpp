/*
 * Writes short constant-valued WAVE files into the Sound folder and turns a sample byte back into
 * the name of its file. File i is filled with 0x40 + i and FixtureSoundName undoes that sum, so
 * both depend on the order of the one name table.
 */
#include "tests/adi/SoundFixtures.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/sound/WavBuilder.h"

namespace aditest {

// The position sets the byte: qvMIN is 0x40, qv1000 is 0x42, qvFlagClick is 0x4D.
const char* const kFixtureSoundNames[kFixtureSoundCount] = {
    "qvMIN", "qv2500", "qv1000", "qv500", "qv400", "qv300", "qv200",
    "qv100", "qv50",   "qv40",   "qv30",  "qv20",  "qv10",  "qvFlagClick",
};

namespace {

constexpr uint8_t kFirstFixtureSample = 0x40;
constexpr uint32_t kSampleRateHz = 8000;
constexpr size_t kSamples = 800;  // a tenth of a second

// 8-bit mono PCM, every sample the same.
wavtest::Bytes Wave(uint8_t sample) {
    return wavtest::Riff(
        {wavtest::PcmFormat(1, kSampleRateHz, 8), wavtest::Chunk("data", wavtest::Bytes(kSamples, sample))});
}

}  // namespace

void WriteSoundFixtures() {
    namespace fs = std::filesystem;
    fs::create_directories("Sound");
    // A random suffix keeps processes running side by side from writing the same temporary file.
    const std::string partSuffix = "." + std::to_string(std::random_device{}()) + ".part";
    for (size_t i = 0; i < kFixtureSoundCount; ++i) {
        const wavtest::Bytes bytes = Wave(static_cast<uint8_t>(kFirstFixtureSample + i));
        // Tests running side by side share the folder: each file appears whole.
        const fs::path target = fs::path("Sound") / (std::string(kFixtureSoundNames[i]) + ".wav");
        fs::path temporary = target;
        temporary += partSuffix;
        if (!wavtest::WriteFile(temporary.string(), bytes)) throw std::runtime_error("cannot write " + temporary.string());
        fs::rename(temporary, target);
    }
}

std::string FixtureSoundName(uint8_t firstSample) {
    // 0x42 gives 2, qv1000; 0x4E gives 14, past the table, so "?".
    const size_t index = static_cast<size_t>(firstSample - kFirstFixtureSample);
    return firstSample >= kFirstFixtureSample && index < kFixtureSoundCount ? kFixtureSoundNames[index] : "?";
}

}  // namespace aditest

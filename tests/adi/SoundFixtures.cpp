#include "tests/adi/SoundFixtures.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace aditest {

const char* const kFixtureSoundNames[kFixtureSoundCount] = {
    "qvMIN", "qv2500", "qv1000", "qv500", "qv400", "qv300", "qv200",
    "qv100", "qv50",   "qv40",   "qv30",  "qv20",  "qv10",  "qvFlagClick",
};

namespace {

constexpr uint8_t kFirstFixtureSample = 0x40;
constexpr uint32_t kSampleRateHz = 8000;
constexpr uint32_t kSamples = 800;  // a tenth of a second

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// 8-bit mono PCM: RIFF header, 16-byte format chunk, data chunk.
std::vector<uint8_t> Wave(uint8_t sample) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 4 + 8 + 16 + 8 + kSamples);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kSampleRateHz);
    PutU32(out, kSampleRateHz);  // bytes per second
    PutU16(out, 1);              // block align
    PutU16(out, 8);              // bits per sample
    PutTag(out, "data");
    PutU32(out, kSamples);
    out.insert(out.end(), kSamples, sample);
    return out;
}

}  // namespace

void WriteSoundFixtures() {
    namespace fs = std::filesystem;
    fs::create_directories("Sound");
    const std::string partSuffix = "." + std::to_string(std::random_device{}()) + ".part";
    for (size_t i = 0; i < kFixtureSoundCount; ++i) {
        const std::vector<uint8_t> bytes = Wave(static_cast<uint8_t>(kFirstFixtureSample + i));
        // Tests running side by side share the folder: each file appears whole.
        const fs::path target = fs::path("Sound") / (std::string(kFixtureSoundNames[i]) + ".wav");
        fs::path temporary = target;
        temporary += partSuffix;
        {
            std::ofstream file(temporary, std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        fs::rename(temporary, target);
    }
}

std::string FixtureSoundName(uint8_t firstSample) {
    const size_t index = static_cast<size_t>(firstSample - kFirstFixtureSample);
    return firstSample >= kFirstFixtureSample && index < kFixtureSoundCount ? kFixtureSoundNames[index] : "?";
}

}  // namespace aditest

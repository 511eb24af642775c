#pragma once
// Small PCM WAVE files standing in for the gauge's sounds, written into
// "Sound/" under the working directory. Each holds one byte value of its own
// all through, so a recorded buffer tells which file it came from.
#include <cstdint>
#include <string>

namespace aditest {

constexpr size_t kFixtureSoundCount = 14;
extern const char* const kFixtureSoundNames[kFixtureSoundCount];  // in the gauge's load order

void WriteSoundFixtures();
// The sound whose samples start with this byte, or "?".
std::string FixtureSoundName(uint8_t firstSample);

}  // namespace aditest

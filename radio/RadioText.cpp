#include "radio/RadioText.h"

#include <cstdio>
#include <cstring>

namespace {
// Room for any 32-bit number in any of the windows' formats.
constexpr size_t kScratchBytes = 32;
}  // namespace

void PutWindowText(char* buffer, uint32_t charCount, const char* text) {
    const size_t length = strnlen(text, static_cast<size_t>(charCount) + 1);
    if (length <= charCount) {
        std::memcpy(buffer, text, length + 1);
        return;
    }
    std::memset(buffer, '-', charCount);
    buffer[charCount] = '\0';
}

void ShowFrequency(TextElement& window, uint32_t frequency, FrequencyUnit unit) {
    char text[kScratchBytes];
    if (unit == FrequencyUnit::kHundredthMegahertz) {
        std::snprintf(text, sizeof text, "%03u.%02u", static_cast<unsigned>(frequency / 100),
                      static_cast<unsigned>(frequency % 100));
    } else {
        std::snprintf(text, sizeof text, "%03u", static_cast<unsigned>(frequency));
    }
    PutWindowText(window.text, window.charCount, text);
}

void ShowTransponderCode(TextElement& window, int32_t code) {
    char text[kScratchBytes];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(code));
    PutWindowText(window.text, window.charCount, text);
}

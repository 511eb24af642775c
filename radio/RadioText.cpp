#include "radio/RadioText.h"

#include <cstring>

using namespace frame;

namespace radio {
namespace {
// Room for any 32-bit number in any of the windows' formats.
constexpr size_t kScratchBytes = 32;

// Writes `value` in decimal, zero-padded to at least `digits` digits, and
// returns the end. The windows show digits only; the C library's formatter
// would bring its locale and wide-character support, and the system calls
// they import, into the plug-in.
char* PutDigits(char* out, uint32_t value, unsigned digits) {
    char reversed[10];
    unsigned count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (; count < digits; --digits) *out++ = '0';
    while (count > 0) *out++ = reversed[--count];
    return out;
}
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
    char* end = nullptr;
    if (unit == FrequencyUnit::kHundredthMegahertz) {
        end = PutDigits(text, frequency / 100, 3);
        *end++ = '.';
        end = PutDigits(end, frequency % 100, 2);
    } else {
        end = PutDigits(text, frequency, 3);
    }
    *end = '\0';
    PutWindowText(window.text, window.charCount, text);
}

void ShowTransponderCode(TextElement& window, int32_t code) {
    char text[kScratchBytes];
    char* end = text;
    // "%04d": a sign takes one of the four places.
    if (code < 0) *end++ = '-';
    const uint32_t magnitude = code < 0 ? 0u - static_cast<uint32_t>(code) : static_cast<uint32_t>(code);
    end = PutDigits(end, magnitude, code < 0 ? 3 : 4);
    *end = '\0';
    PutWindowText(window.text, window.charCount, text);
}

}  // namespace radio

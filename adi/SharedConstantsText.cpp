#include "adi/SharedConstantsText.h"

#include <cstring>
#include <limits>

namespace adi {
namespace {

// The white space a scanf conversion skips in the C locale.
bool IsScanSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes one integer at `cursor`; returns the position after its last digit,
// or null when no integer starts there.
const char* ScanInteger(const char* cursor, int32_t& value) {
    while (IsScanSpace(*cursor)) ++cursor;
    const bool negative = *cursor == '-';
    if (*cursor == '-' || *cursor == '+') ++cursor;
    if (!IsDigit(*cursor)) return nullptr;
    // The magnitude stops growing one past the int32 range, which is enough
    // to tell which limit a long number saturates to.
    constexpr int64_t kMagnitudeCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; IsDigit(*cursor); ++cursor) {
        magnitude = magnitude * 10 + (*cursor - '0');
        if (magnitude > kMagnitudeCap) magnitude = kMagnitudeCap;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = signedValue > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                              : static_cast<int32_t>(signedValue);
    return cursor;
}

}  // namespace

size_t ScanSharedValues(const char* text, int32_t* values, size_t count) {
    const char* cursor = text;
    size_t converted = 0;
    while (converted < count) {
        int32_t value = 0;
        cursor = ScanInteger(cursor, value);
        if (cursor == nullptr) break;
        values[converted++] = value;
    }
    return converted;
}

size_t ReadSharedValues(const uint8_t* block, size_t blockBytes, frame::SharedValues& values) {
    using frame::kSharedBlockBytes;
    if (block == nullptr) return 0;
    char text[kSharedBlockBytes + 1];
    const size_t reachable = blockBytes < kSharedBlockBytes ? blockBytes : kSharedBlockBytes;
    const void* end = std::memchr(block, '\0', reachable);
    const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - block) : reachable;
    std::memcpy(text, block, length);
    text[length] = '\0';
    return ScanSharedValues(text, values, kSharedValuesRead);
}

}  // namespace adi

#include "adi/SharedConstantsText.h"

#include <cstring>
#include <limits>

namespace adi {
namespace {

// Appends whole items to a bounded, always terminated text.
class TextWriter {
public:
    TextWriter(char* out, size_t capacity) : out_(out), capacity_(capacity) {
        if (capacity_ > 0) out_[0] = '\0';
    }

    void Append(const char* chars, size_t count) {
        if (full_ || length_ + count >= capacity_) {
            full_ = true;
            return;
        }
        std::memcpy(out_ + length_, chars, count);
        length_ += count;
        out_[length_] = '\0';
    }

    size_t length() const { return length_; }

private:
    char* out_;
    size_t capacity_;
    size_t length_ = 0;
    bool full_ = false;
};

// A value in decimal, with a minus sign when negative and no leading zeros.
// (Written out by hand: the library's formatter would give the module a
// process-wide symbol that keeps it from ever being unloaded.)
void AppendValue(TextWriter& writer, int32_t value, bool withBlank) {
    char digits[10];
    size_t digitCount = 0;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[digitCount++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char item[1 + 1 + sizeof digits];  // blank, sign, digits
    size_t length = 0;
    if (withBlank) item[length++] = ' ';
    if (value < 0) item[length++] = '-';
    while (digitCount > 0) item[length++] = digits[--digitCount];
    writer.Append(item, length);
}

void AppendTextField(TextWriter& writer, const char (&field)[kSharedTextBytes]) {
    char item[kSharedTextBytes];  // blank and at most 49 characters
    item[0] = ' ';
    const size_t chars = strnlen(field, kSharedTextBytes - 1);
    std::memcpy(item + 1, field, chars);
    writer.Append(item, 1 + chars);
}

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

size_t FormatSharedText(const SharedValues& values, const SharedTexts& texts, char* out, size_t capacity) {
    TextWriter writer(out, capacity);
    for (size_t i = 0; i < kSharedValueCount; ++i) AppendValue(writer, values[i], i > 0);
    for (const auto& field : texts) AppendTextField(writer, field);
    return writer.length();
}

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

size_t ReadSharedValues(const uint8_t* block, size_t blockBytes, SharedValues& values) {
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

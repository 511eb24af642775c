#include "frame/SharedBlock.h"

#include <cstring>

namespace frame {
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

}  // namespace

size_t FormatSharedText(const SharedValues& values, const SharedTexts& texts, char* out, size_t capacity) {
    TextWriter writer(out, capacity);
    for (size_t i = 0; i < kSharedValueCount; ++i) AppendValue(writer, values[i], i > 0);
    for (const auto& field : texts) AppendTextField(writer, field);
    return writer.length();
}

}  // namespace frame

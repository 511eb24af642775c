/*
 * Both decoders work down from the highest place by comparing and subtracting, without masking, so
 * a negative input fails every comparison and gives 0, and oversized input still has a defined
 * result.
 */
#include "radio/Bcd.h"

#include <iterator>

#include "frame/HostBcd.h"

namespace radio {
namespace {
constexpr int kBcdDigits = static_cast<int>(frame::kBcdDigits);
constexpr int kBitsPerDigit = static_cast<int>(frame::kBitsPerBcdDigit);
constexpr int32_t kDecimalPlace[] = {1, 10, 100, 1000};
static_assert(std::size(kDecimalPlace) == frame::kBcdDigits, "a place for every digit");
}  // namespace

int32_t BcdToDecimal(int32_t bcd) {
    int32_t rest = bcd;
    int32_t number = 0;
    for (int bit = kBcdDigits * kBitsPerDigit - 1; bit >= 0; --bit) {
        const int32_t bitValue = int32_t{1} << bit;
        if (rest >= bitValue) {
            rest -= bitValue;
            // Bit 5 is bit 1 of the tens digit and adds 2 x 10; 0x25 thus sums to 20 + 4 + 1 = 25.
            number += (int32_t{1} << (bit % kBitsPerDigit)) * kDecimalPlace[bit / kBitsPerDigit];
        }
    }
    return number;
}

int32_t NibblesToDecimal(int32_t bcd) {
    int32_t rest = bcd;
    int32_t number = 0;
    for (int digit = kBcdDigits - 1; digit >= 0; --digit) {
        const int32_t place = int32_t{1} << (digit * kBitsPerDigit);
        if (rest >= place) {
            // At most 0x7FFFFFFF / 0x1000 = 524287 for the leading digit, so
            // the sum stays far inside 32 bits.
            const int32_t digitValue = rest / place;
            // For 0x10000 the leading digit is 0x10000 / 0x1000 = 16, which adds 16000.
            number += digitValue * kDecimalPlace[digit];
            rest -= digitValue * place;
        }
    }
    return number;
}

}  // namespace radio

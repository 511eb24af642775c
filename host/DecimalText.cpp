/*
 * Converts a double to text by expanding its exact binary value into decimal digits with
 * whole-number arithmetic. DecimalText splits the bits into significand and exponent, scales the
 * significand as a base 10^9 number, turns it into a digit string and rounds that to seventeen
 * digits. The digit string and the position of its decimal point travel together through these
 * steps, and both decide the final layout. Rounding must come before trailing zeros are stripped,
 * because it can create new ones.
 */
#include "host/DecimalText.h"

#include <cstdint>
#include <cstring>
#include <vector>


namespace host {

namespace {

constexpr int kSignificantDigits = 17;
constexpr uint32_t kLimbBase = 1000000000;  // nine decimal digits a limb
constexpr uint32_t kLimbDigits = 9;

// An unsigned whole number in base 10^9, least significant limb first.
using Limbs = std::vector<uint32_t>;

// The carry stays below the factor, and so below 2^32, which keeps each product within 64 bits.
// The number grows at the back, where its most significant limb is.
void MultiplyBy(Limbs& number, uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : number) {
        const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
        limb = static_cast<uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    // The last carry can exceed one limb, since a factor may be larger than 10^9, so this may
    // append two.
    while (carry != 0) {
        number.push_back(static_cast<uint32_t>(carry % kLimbBase));
        carry /= kLimbBase;
    }
}

// Multiplies by base^count, in steps whose factor stays below 2^32.
void MultiplyByPower(Limbs& number, uint32_t base, uint32_t stepFactor, int stepExponent, int count) {
    // For base 2 and count 70 this multiplies twice by 2^30, and the rest is 2^10. The rest is
    // always smaller than the step factor, so it fits 32 bits too.
    for (; count >= stepExponent; count -= stepExponent) MultiplyBy(number, stepFactor);
    uint32_t rest = 1;
    for (; count > 0; --count) rest *= base;
    MultiplyBy(number, rest);
}

// Only the top limb is written without padding. Limbs {5, 1} give "1" and then "000000005", that
// is 1000000005. The number must have at least one limb; DecimalText ensures this by returning
// early for zero.
std::string Digits(const Limbs& number) {
    std::string digits = std::to_string(number.back());
    for (size_t i = number.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(number[i]);
        digits.append(kLimbDigits - limb.size(), '0');
        digits += limb;
    }
    return digits;
}

// The significand's digits rounded to `count`, half to even on the exact
// value; `pointAfter` (digits before the decimal point) moves up by one when
// the rounding carries into a new leading digit.
void Round(std::string& digits, int& pointAfter, size_t count) {
    // To two digits, "125" stays "12" (a tie, and 2 is even), "135" becomes "14", and "1251"
    // becomes "13" because a nonzero digit follows the 5.
    if (digits.size() <= count) return;
    const char next = digits[count];
    const bool restNonZero = digits.find_first_not_of('0', count + 1) != std::string::npos;
    const bool odd = (digits[count - 1] - '0') % 2 == 1;
    digits.resize(count);
    if (next < '5' || (next == '5' && !restNonZero && !odd)) return;
    size_t at = count;
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    // All kept digits were nines: "996" to two digits turns into "00", then "10", with the point
    // one place further right. Dropping the last zero keeps the length at `count`.
    if (at == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++pointAfter;
    } else {
        ++digits[at - 1];
    }
}

// A string of zeros alone keeps one digit, so the result is never empty.
void StripTrailingZeros(std::string& digits) {
    const size_t last = digits.find_last_not_of('0');
    digits.resize(last == std::string::npos ? 1 : last + 1);
}

}  // namespace

std::string DecimalText(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const std::string sign = negative ? "-" : "";
    if (biasedExponent == 0x7FF) return sign + (fraction == 0 ? "inf" : "nan");
    if (biasedExponent == 0 && fraction == 0) return sign + "0";

    // value = significand * 2^exponent, exactly.
    const uint64_t significand = biasedExponent == 0 ? fraction : fraction | (uint64_t{1} << 52);
    // 1075 is the exponent bias 1023 plus the 52 fraction bits, as the significand is taken as a
    // whole number. Subnormals have no implicit leading bit and share the exponent of biased value
    // 1. For 1.0 this gives 2^52 * 2^-52.
    const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 1075;
    Limbs number;
    for (uint64_t rest = significand; rest != 0; rest /= kLimbBase) number.push_back(static_cast<uint32_t>(rest % kLimbBase));
    int pointAfter = 0;  // digits before the decimal point
    std::string digits;
    if (exponent >= 0) {
        MultiplyByPower(number, 2, uint32_t{1} << 30, 30, exponent);
        digits = Digits(number);
        pointAfter = static_cast<int>(digits.size());
    } else {
        // significand / 2^n is significand * 5^n / 10^n.
        MultiplyByPower(number, 5, 1220703125, 13, -exponent);  // 5^13
        digits = Digits(number);
        // The division by 10^n only moves the point. For 0.5, 2^52 * 5^53 has 53 digits and the
        // exponent is -53, so no digit stands before the point.
        pointAfter = static_cast<int>(digits.size()) + exponent;
    }
    Round(digits, pointAfter, kSignificantDigits);
    const int decimalExponent = pointAfter - 1;
    StripTrailingZeros(digits);

    std::string text = sign;
    // The thresholds of %g: 1e17 is written "1e+17", while 0.0001, with decimal exponent -4, is
    // still written out. The exponent gets at least two digits.
    if (decimalExponent < -4 || decimalExponent >= kSignificantDigits) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        const int magnitude = decimalExponent < 0 ? -decimalExponent : decimalExponent;
        text += decimalExponent < 0 ? "e-" : "e+";
        if (magnitude < 10) text += '0';
        return text + std::to_string(magnitude);
    }
    if (pointAfter <= 0) return text + "0." + std::string(static_cast<size_t>(-pointAfter), '0') + digits;
    // A whole number may have lost zeros to the stripping; they are put back here, so "15" with
    // three digits before the point gives "150".
    if (digits.size() <= static_cast<size_t>(pointAfter)) {
        return text + digits + std::string(static_cast<size_t>(pointAfter) - digits.size(), '0');
    }
    return text + digits.substr(0, static_cast<size_t>(pointAfter)) + "." + digits.substr(static_cast<size_t>(pointAfter));
}

}  // namespace host

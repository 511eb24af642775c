/*
 * Words a range for messages and tests a text against the same range, limits and wholeness alike.
 */
#include "flight/text/NumberRange.h"

#include <cmath>

#include "flight/text/NumberText.h"

namespace flight {

std::string RangeText(const NumberRange& range) {
    // A whole number in every digit: a count's limit reads as a count.
    const auto shown = [&range](double value) {
        // ShownNumber would write 1000000 as 1e+06.
        return range.whole ? std::to_string(static_cast<long long>(value)) : ShownNumber(value);
    };
    const std::string number = range.whole ? "a whole number " : "a number ";
    if (range.aboveMinimum) return number + "above " + shown(range.minimum) + ", up to " + shown(range.maximum);
    return number + "from " + shown(range.minimum) + " to " + shown(range.maximum);
}

std::optional<double> ParseNumberIn(const std::string& text, const NumberRange& range) {
    double value = 0;
    if (!ParseDecimal(text, value)) return std::nullopt;
    // The maximum is always included: above 0, up to 1000 refuses 0 and takes 1000.
    const bool inRange = (range.aboveMinimum ? value > range.minimum : value >= range.minimum) && value <= range.maximum;
    // 2.5 differs from its floor, 2, and is refused as a whole number; 1e3 passes as 1000.
    if (!inRange || (range.whole && value != std::floor(value))) return std::nullopt;
    return value;
}

}  // namespace flight

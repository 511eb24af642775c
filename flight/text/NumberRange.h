#pragma once
// A range of numbers that an option or a file takes, its one wording and its
// one reading.
#include <optional>
#include <string>

namespace flight {

struct NumberRange {
    double minimum;
    double maximum;
    bool aboveMinimum;  // the minimum itself is refused: a rate above 0
    bool whole;         // whole numbers only
};

// "a number from 0 to 1000", "a number above 0, up to 1000",
// "a whole number from 1 to 16".
std::string RangeText(const NumberRange& range);
// The number the whole text writes in decimal, as a scenario writes its
// numbers, when it lies in the range.
std::optional<double> ParseNumberIn(const std::string& text, const NumberRange& range);

}  // namespace flight

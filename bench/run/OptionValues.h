#pragma once
// The values that the options of `gaugebench run` and `gaugebench live`
// take, and the one wording of a value they refuse.
#include <optional>
#include <string>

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

// "--fps takes a number from 0 to 1000, not '-5'": the value echoed safely,
// an empty one named as such.
std::string RefusedValue(const std::string& option, const std::string& takes, const std::string& value);

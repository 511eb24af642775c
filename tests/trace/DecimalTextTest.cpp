// The trace's own "%.17g": rows whose text is what C's printf must write for
// the value (glibc's, worked out independently), on either target.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "host/DecimalText.h"

using namespace host;

namespace {

// Checks host::DecimalText against a fixed table of doubles and their expected texts, so no printf
// runs here. Each row becomes a test case of its own through the parameterized suite. Comparing
// texts rather than numbers tells -0 from 0 and lets the NaN row match, though NaN equals nothing.
struct DecimalRow {
    const char* name;
    double value;
    const char* text;
};

// With 17 significant digits, fixed form covers decimal exponents -4 to 16, so 1e16 stays fixed
// and 1e17 does not. 1000000000000000.25 is exact in a double and leaves room for one decimal: the
// tie goes to the even digit, .2, and .75 goes to .8.
const DecimalRow kRows[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "-0"},
    {"One", 1.0, "1"},
    {"TenthNeedsSeventeenDigits", 0.1, "0.10000000000000001"},
    {"JustBelowAWholeFoot", 300.99999999999994, "300.99999999999994"},
    {"WholeFoot", 301.0, "301"},
    {"NegativeTinyInExponentForm", -4.4408920985006262e-16, "-4.4408920985006262e-16"},
    {"SmallestSubnormal", 4.9406564584124654e-324, "4.9406564584124654e-324"},
    {"Largest", 1.7976931348623157e308, "1.7976931348623157e+308"},
    {"SixteenZerosStayFixed", 1e16, "10000000000000000"},
    {"SeventeenZerosGoToExponentForm", 1e17, "1e+17"},
    {"TenThousandthStaysFixed", 0.0001, "0.0001"},
    {"HundredThousandthGoesToExponentForm", 0.00001, "1.0000000000000001e-05"},
    {"Third", 1.0 / 3.0, "0.33333333333333331"},
    {"ExactHalfRoundsDownToEven", 1000000000000000.25, "1000000000000000.2"},
    {"ExactHalfRoundsUpToEven", 1000000000000000.75, "1000000000000000.8"},
    {"JustBelowOne", 0.99999999999999989, "0.99999999999999989"},
    {"Infinity", std::numeric_limits<double>::infinity(), "inf"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-inf"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "nan"},
};

class DecimalTextRows : public ::testing::TestWithParam<DecimalRow> {};

TEST_P(DecimalTextRows, WritesWhatPrintfWrites) { EXPECT_EQ(host::DecimalText(GetParam().value), GetParam().text); }

// GoogleTest needs these names unique, in letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, DecimalTextRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<DecimalRow>& row) { return std::string(row.param.name); });

}  // namespace

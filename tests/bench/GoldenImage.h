#pragma once
// Golden-image checks: a rendered canvas against a committed PNG. On a
// mismatch the actual picture, the expected one and their difference are
// saved side by side for a person to look at. GAUGEBENCH_UPDATE_GOLDEN=1
// writes the golden files instead of comparing.
#include <gtest/gtest.h>

#include <string>

#include "bench/render/Canvas.h"

::testing::AssertionResult MatchesGolden(const bench::Canvas& actual, const std::string& name);

// A parameterised test named after its case's golden image.
template <typename Case>
std::string GoldenName(const ::testing::TestParamInfo<Case>& test) {
    std::string name = test.param.golden;
    for (char& c : name) c = c == '-' ? '_' : c;
    return name;
}

// The trace's own "%.17g" against glibc's printf, an independent
// implementation, over random bit patterns and over the kind of values a
// flight gives (whole and fractional feet, scaled by powers of two).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "host/DecimalText.h"

using namespace host;

namespace {

std::string Printf(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

TEST(DecimalText, MatchesPrintfOnRandomBitPatterns) {
    std::mt19937_64 random(1998);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        ASSERT_EQ(host::DecimalText(value), Printf(value)) << "bits " << std::hex << bits;
    }
}

TEST(DecimalText, MatchesPrintfOnFlightValues) {
    std::mt19937_64 random(2500);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::ldexp(static_cast<double>(random() % 1000000) - 500000, -static_cast<int>(random() % 40));
        ASSERT_EQ(host::DecimalText(value), Printf(value)) << Printf(value);
        const double feet = (static_cast<double>(random() % 600000) / 100 / 3.281) * 3.281 - 13;
        ASSERT_EQ(host::DecimalText(feet), Printf(feet)) << Printf(feet);
    }
}

}  // namespace

// Holds the x87 unit at the precision ADI_X87_PRECISION names (24, 53 or
// 64 bits) for the whole run, as a host thread might hold it while it
// calls the gauge. The tests themselves compute on SSE; only the ADI's logic
// in this program, compiled for the x87, rounds to that precision.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/FloatPrecision.h"

namespace {

using platform::X87Precision;

bool PrecisionNamed(const char* bits, X87Precision& precision) {
    const std::string text = bits == nullptr ? "" : bits;
    if (text == "24") precision = X87Precision::k24Bits;
    else if (text == "53") precision = X87Precision::k53Bits;
    else if (text == "64") precision = X87Precision::k64Bits;
    else return false;
    return true;
}

class X87PrecisionEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        X87Precision precision{};
        ASSERT_TRUE(PrecisionNamed(std::getenv("ADI_X87_PRECISION"), precision))
            << "ADI_X87_PRECISION must be 24, 53 or 64";
        scope_ = std::make_unique<platform::X87PrecisionScope>(precision, platform::X87Rounding::kNearest);
    }
    void TearDown() override { scope_.reset(); }

private:
    std::unique_ptr<platform::X87PrecisionScope> scope_;
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new X87PrecisionEnvironment);

// The gauge's own switches to 53 bits give the thread's setting back: each
// test starts at the precision asked for.
TEST(X87Environment, EveryTestRunsAtThePrecisionAsked) {
    X87Precision asked{};
    ASSERT_TRUE(PrecisionNamed(std::getenv("ADI_X87_PRECISION"), asked));
    EXPECT_EQ(platform::X87PrecisionScope::Current(), asked);
}

}  // namespace

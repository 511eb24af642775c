// What `gaugehost trace` takes on its command line, and what it refuses
// before anything flies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gaugehost/ModuleLife.h"
#include "gaugehost/Trace.h"

using namespace gaugehost;

namespace {

// Feeds argument lists to ReadTraceOptions and ReadLifeOptions and checks either the options read
// or the exact wording of the refusal. Both table suites work alike: an empty refusal text means
// the arguments must be read, any other text must equal the result's message. The tables cover
// acceptance and refusal only; the two single tests after them look at the values that end up in
// the options. No module or scenario named here is opened by the tests themselves.
struct OptionRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* refusal;  // empty: read
};

// Repeating --scenario or --x87-precision is refused only while --out is absent, as the first
// three rows show. The rate's range excludes 0 and ends at 1000, so 1001 fails. An option at the
// end of the list lacks its value, while an empty string counts as a value and gets a refusal of
// its own.
const OptionRow kRows[] = {
    {"TwoScenariosNeedAFolder", {"m.so", "--scenario", "a.txt", "--scenario", "b.txt"},
     "several scenarios or precisions need --out FOLDER"},
    {"TwoPrecisionsNeedAFolder", {"m.so", "--x87-precision", "24", "--x87-precision", "64"},
     "several scenarios or precisions need --out FOLDER"},
    {"TwoScenariosWithAFolder", {"m.so", "--scenario", "a.txt", "--scenario", "b.txt", "--out", "traces"}, ""},
    {"NoModule", {"--scenario", "a.txt"}, "trace takes a module"},
    {"TwoModules", {"m.so", "n.so"}, "unknown argument 'n.so'"},
    {"RateOfZero", {"m.so", "--fps", "0"}, "--fps takes a number above 0, up to 1000, not '0'"},
    {"RateAboveTheBench", {"m.so", "--fps", "1001"}, "--fps takes a number above 0, up to 1000, not '1001'"},
    {"UnknownPrecision", {"m.so", "--x87-precision", "32"}, "--x87-precision takes 24, 53 or 64, not '32'"},
    {"UnknownGauge", {"m.so", "--gauge", "compass"}, "--gauge takes radio or adi, not 'compass'"},
    {"ValueMissing", {"m.so", "--out"}, "--out takes a value"},
    {"EmptyScenario", {"m.so", "--scenario", ""}, "--scenario takes a scenario file, or built-in, not an empty text"},
};

class TraceOptionsTest : public ::testing::TestWithParam<OptionRow> {};

TEST_P(TraceOptionsTest, ReadsOrRefusesWithItsReason) {
    const OptionRow& row = GetParam();
    const Result<TraceOptions> read = ReadTraceOptions(row.arguments);
    if (*row.refusal == '\0') {
        EXPECT_TRUE(read) << read.message();
    } else {
        // Stops here if the arguments were read after all, since there would be no refusal to
        // compare.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.message(), row.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TraceOptionsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<OptionRow>& row) { return row.param.name; });

// Repeated options gather in the order given, while module, gauge, rate and folder hold one value
// each.
TEST(TraceOptions, GatherEveryScenarioPrecisionAndTheGaugeStoodFor) {
    const Result<TraceOptions> read =
        ReadTraceOptions({"m.gau", "--scenario", "built-in", "--scenario", "b.txt", "--x87-precision", "24",
                          "--x87-precision", "53", "--gauge", "adi", "--fps", "36", "--out", "traces"});
    // Must come before the reads through the arrow below, which need a result that holds options.
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read->module, "m.gau");
    EXPECT_EQ(read->scenarios, (std::vector<std::string>{"built-in", "b.txt"}));
    EXPECT_EQ(read->x87Bits, (std::vector<int>{24, 53}));
    EXPECT_EQ(read->gauge, "adi");
    EXPECT_EQ(read->framesPerSecond, 36);
    EXPECT_EQ(read->outFolder, "traces");
}

// `check` and `cycle` read their options as every command does.
struct LifeRow {
    const char* name;
    // Passed on as the first argument of ReadLifeOptions; it decides whether several modules and
    // --times are accepted.
    bool cycle;
    std::vector<std::string> arguments;
    const char* refusal;  // empty: read
};

// The same --times 3 is read for cycle and refused for check. Modules must precede the options:
// n.so is taken directly after m.so but is an unknown argument once --times 3 has come between.
// The -1 after --frames is consumed as its value, so the refusal speaks of the range and not of an
// unknown option.
const LifeRow kLifeRows[] = {
    {"CheckWithFrames", false, {"m.so", "--frames", "9"}, ""},
    {"CycleOfTwo", true, {"m.so", "n.so", "--times", "3", "--memory-slack-kib", "0"}, ""},
    {"CheckOfNone", false, {"--frames", "9"}, "check takes a module"},
    {"CheckOfTwo", false, {"m.so", "n.so"}, "check takes one module; cycle takes several"},
    {"FramesNotWhole", false, {"m.so", "--frames", "1.5"}, "--frames takes a whole number from 0 to 1000000000, not '1.5'"},
    {"FramesBelowZero", true, {"m.so", "--frames", "-1"}, "--frames takes a whole number from 0 to 1000000000, not '-1'"},
    {"TimesForCheck", false, {"m.so", "--times", "3"}, "unknown option '--times'"},
    {"ModuleAfterOptions", true, {"m.so", "--times", "3", "n.so"}, "unknown argument 'n.so'"},
};

class LifeOptionsTest : public ::testing::TestWithParam<LifeRow> {};

TEST_P(LifeOptionsTest, ReadsOrRefusesWithItsReason) {
    const LifeRow& row = GetParam();
    const Result<LifeOptions> read = ReadLifeOptions(row.cycle, row.arguments);
    if (*row.refusal == '\0') {
        EXPECT_TRUE(read) << read.message();
    } else {
        ASSERT_FALSE(read);
        EXPECT_EQ(read.message(), row.refusal);
    }
}

// The prefix Rows can serve again because the suite's name differs from the one above.
INSTANTIATE_TEST_SUITE_P(Rows, LifeOptionsTest, ::testing::ValuesIn(kLifeRows),
                         [](const ::testing::TestParamInfo<LifeRow>& row) { return row.param.name; });

TEST(LifeOptions, TakeTheModulesAndEveryCount) {
    const Result<LifeOptions> read = ReadLifeOptions(true, {"a.so", "b.so", "--times", "7", "--frames", "30"});
    ASSERT_TRUE(read) << read.message();
    EXPECT_EQ(read->modules, (std::vector<std::string>{"a.so", "b.so"}));
    EXPECT_EQ(read->times, 7u);
    EXPECT_EQ(read->frames, 30u);
    // Not given on this command line, so the default must remain.
    EXPECT_EQ(read->memorySlackKiB, kDefaultMemorySlackKiB);
}

}  // namespace

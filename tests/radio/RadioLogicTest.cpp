// The radio stack's pure functions: BCD conversions, the text cycle, the
// refresh of a head and the window text rule, checked against values worked
// out here independently of the gauge's code.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "frame/HostBcd.h"
#include "radio/Bcd.h"
#include "radio/RadioState.h"
#include "radio/RadioText.h"
#include "tests/radio/BcdOracle.h"

namespace {

using namespace radio;
using frame::DecimalToBcd;

struct Band {
    const char* name;
    uint32_t lowest;
    uint32_t highest;
    uint32_t smallestStep;
    uint32_t decodedOffset;
};

// Every frequency the knobs can reach: the limits keep the bands within
// these ranges, and the smallest step reaches every value on its grid.
constexpr Band kReachableBands[] = {
    {"COMM", 11800, 13695, 5, 10000},
    {"NAV", 10800, 11795, 5, 10000},
    {"ADF", 200, 999, 1, 0},
};

TEST(RadioBcd, EveryReachableFrequencySurvivesTheRoundTrip) {
    for (const Band& band : kReachableBands) {
        for (uint32_t frequency = band.lowest; frequency <= band.highest; frequency += band.smallestStep) {
            // The remainder drops the ten-thousands digit: 13695 is sent as 3695, or 0x3695, and
            // decoding it and adding 10000 gives 13695 back. ADF values lie below 10000 and pass
            // unchanged.
            const uint32_t sent = DecimalToBcd(frequency % 10000);
            ASSERT_EQ(sent, BcdOf(frequency % 10000)) << band.name << " " << frequency;
            ASSERT_EQ(static_cast<uint32_t>(BcdToDecimal(static_cast<int32_t>(sent))) + band.decodedOffset, frequency)
                << band.name << " " << frequency;
        }
    }
}

TEST(RadioBcd, EveryTransponderCodeSurvivesTheRoundTrip) {
    int codes = 0;
    // Each digit runs from 0 to 7, so the loops visit 8 * 8 * 8 * 8 = 4096 codes. For the digits
    // 1, 2, 0, 0 the decimal code is 1200 and the packed one 0x1200.
    for (uint32_t a = 0; a <= 7; ++a) {
        for (uint32_t b = 0; b <= 7; ++b) {
            for (uint32_t c = 0; c <= 7; ++c) {
                for (uint32_t d = 0; d <= 7; ++d) {
                    const uint32_t code = a * 1000 + b * 100 + c * 10 + d;
                    const uint32_t bcd = a << 12 | b << 8 | c << 4 | d;
                    ASSERT_EQ(NibblesToDecimal(static_cast<int32_t>(bcd)), static_cast<int32_t>(code)) << code;
                    ASSERT_EQ(BcdToDecimal(static_cast<int32_t>(bcd)), static_cast<int32_t>(code)) << code;
                    ASSERT_EQ(DecimalToBcd(code), bcd) << code;
                    ++codes;
                }
            }
        }
    }
    EXPECT_EQ(codes, 4096);
}

// The radio stack's two decoders, and the simulator side's reading that the
// bench shows, on every value of four digits.
TEST(RadioBcd, AllDecodersAgreeOnSixteenBits) {
    // The range takes in nibbles from A to F as well, and the decoders must agree on these too:
    // 0x00AF is 10 * 10 + 15 = 115.
    for (int32_t value = 0; value <= 0xFFFF; ++value) {
        ASSERT_EQ(BcdToDecimal(value), NibblesToDecimal(value)) << std::hex << value;
        ASSERT_EQ(BcdToDecimal(value), static_cast<int32_t>(frame::BcdDigitsToDecimal(static_cast<uint32_t>(value))))
            << std::hex << value;
    }
}

TEST(RadioBcd, ValuesOutsideFourBcdDigits) {
    struct Case {
        const char* name;
        int32_t value;
        int32_t bcdToDecimal;
        int32_t nibblesToDecimal;
    };
    // The two decoders part ways above 16 bits. NibblesToDecimal takes everything above the lowest
    // three nibbles as thousands, so INT32_MAX yields 0x7FFFF = 524287 thousands plus 1665, which
    // still fits an int32_t. BcdToDecimal stays at 16665, the value of sixteen set bits. Both give
    // 0 for negative values.
    const Case cases[] = {
        {"nibble above 9 counts at its place", 0x00A0, 100, 100},
        {"leading nibble above 9", 0xA000, 10000, 10000},
        {"all sixteen bits", 0xFFFF, 16665, 16665},
        {"bit 16: the bit decoder saturates, the digit decoder counts 16 thousands", 0x10000, 16665, 16000},
        {"largest value", INT32_MAX, 16665, 524287 * 1000 + 1500 + 150 + 15},
        {"negative", -1, 0, 0},
        {"most negative", INT32_MIN, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BcdToDecimal(c.value), c.bcdToDecimal) << c.name;
        EXPECT_EQ(NibblesToDecimal(c.value), c.nibblesToDecimal) << c.name;
    }
}

TEST(RadioState, TextCycleRunsFromOneToSeventeenThenZero) {
    uint32_t cycle = 0;
    // Forty calls pass the wrap twice, at calls 18 and 36.
    for (uint32_t call = 1; call <= 40; ++call) {
        cycle = NextTextCycle(cycle);
        ASSERT_EQ(cycle, call % 18) << "update call " << call;
    }
}

TEST(RadioState, OnlyTheActiveSideFollowsTheHost) {
    struct Case {
        const char* name;
        RadioHeadIndex head;
        uint32_t rightSelected;
        int32_t variable;
        uint32_t left;
        uint32_t right;
    };
    // In the last row the head keeps 1000 as its frequency. The limit of three characters belongs
    // to the window text, not to the stored state.
    const Case cases[] = {
        {"COMM LEFT 118.00", kCommHead, 0, 0x1800, 11800, 11900},
        {"COMM LEFT 136.95", kCommHead, 0, 0x3695, 13695, 11900},
        {"COMM RIGHT 136.95", kCommHead, 1, 0x3695, 11800, 13695},
        {"NAV1 zero is 100.00", kNav1Head, 0, 0, 10000, 10900},
        {"NAV2 RIGHT 117.95", kNav2Head, 1, 0x1795, 10800, 11795},
        {"ADF has no offset", kAdfHead, 0, 0x0414, 414, 353},
        {"ADF RIGHT 1000 kHz", kAdfHead, 1, 0x1000, 414, 1000},
    };
    // Each case starts from a fresh head, so the side that is not selected must still hold its
    // value from load, for instance 11800 on the left when COMM RIGHT receives 0x3695. The value
    // is written straight into the head's variable; no host takes part.
    for (const Case& c : cases) {
        RadioHead head = RadioHeadAtLoad(kRadioHeads[c.head]);
        head.rightSelected = c.rightSelected;
        head.variable.value.asInt = c.variable;
        FollowHostRadio(head, kRadioHeads[c.head]);
        EXPECT_EQ(head.frequency[kLeft], c.left) << c.name;
        EXPECT_EQ(head.frequency[kRight], c.right) << c.name;
        const uint32_t green = 0x00FF00;
        const uint32_t white = 0xFFFFFF;
        EXPECT_EQ(WindowColour(head, kLeft), c.rightSelected ? white : green) << c.name;
        EXPECT_EQ(WindowColour(head, kRight), c.rightSelected ? green : white) << c.name;
    }
}

TEST(RadioText, TextsLongerThanTheWindowShowAsDashes) {
    struct Case {
        const char* text;
        uint32_t charCount;
        const char* shown;
    };
    // A text is replaced as a whole or not at all: 1000 in three characters becomes three dashes,
    // not a cut 100. Shorter texts stay as they are, without padding.
    const Case cases[] = {
        {"118.00", 6, "118.00"}, {"414", 3, "414"},   {"1000", 3, "---"},  {"16665", 3, "---"},
        {"7777", 4, "7777"},     {"10000", 4, "----"}, {"", 3, ""},         {"12", 3, "12"},
    };
    constexpr char kGuard = '#';
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, kGuard, sizeof buffer);
        PutWindowText(buffer, c.charCount, c.text);
        EXPECT_STREQ(buffer, c.shown) << c.text << " in " << c.charCount;
        // A window of n characters owns n + 1 bytes, the last for the terminator. With three
        // characters, bytes 0 to 3 may change and bytes 4 to 15 must still hold the guard.
        for (size_t i = c.charCount + 1; i < sizeof buffer; ++i) {
            ASSERT_EQ(buffer[i], kGuard) << c.text << ": byte " << i << " lies beyond the window's buffer";
        }
    }
}

}  // namespace

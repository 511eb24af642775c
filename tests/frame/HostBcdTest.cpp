// The simulator's BCD: a number's digits in the nibbles of a radio variable
// and back, and each radio's frequency in it, against values worked out here.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/HostBcd.h"
#include "frame/HostRadios.h"

using namespace frame;

namespace {

// One pair of values, read left to right by the encoding test and right to left by the decoding
// test.
struct DigitsRow {
    const char* name;
    uint32_t number;
    uint32_t bcd;
};

// Each decimal digit takes four bits: 1030 becomes 1, 0, 3, 0 and so 0x1030. The inputs stop at
// 9999, the most that four nibbles can hold.
TEST(HostBcd, FourDecimalDigitsBecomeFourNibbles) {
    const DigitsRow rows[] = {
        {"zero", 0, 0},
        {"units", 7, 0x7},
        {"tens and thousands", 1030, 0x1030},
        {"three digits", 414, 0x414},
        {"every place", 1234, 0x1234},
        {"largest", 9999, 0x9999},
    };
    for (const DigitsRow& row : rows) EXPECT_EQ(DecimalToBcd(row.number), row.bcd) << row.name;
}

// Some of these rows work in this direction only. In 0x00A0 the nibble is 10 at the tens place,
// giving 100, and 0xFFFF gives 15 x 1111 = 16665.
TEST(HostBcd, FourNibblesReadAsTheirDigits) {
    const DigitsRow rows[] = {
        {"every place", 1234, 0x1234},
        {"largest four digits", 9999, 0x9999},
        {"a nibble above 9 counts its full value at its place", 100, 0x00A0},
        {"all sixteen bits", 16665, 0xFFFF},
        {"bits above the four digits are not read", 1234, 0x71234},
    };
    for (const DigitsRow& row : rows) EXPECT_EQ(BcdDigitsToDecimal(row.bcd), row.number) << row.name;
}

// The comm and nav rows lose their leading 10000: 11800 is stored as 1800, or 0x1800, and reading
// adds the 10000 back. The ADF row keeps its whole number, 414.
TEST(HostBcd, EachRadioWritesItsFrequencyBelowItsOffset) {
    const struct {
        HostRadioIndex radio;
        uint32_t frequency;  // in the radio's own unit
        uint32_t bcd;
    } rows[] = {{kCommRadio, 11800, 0x1800}, {kNav1Radio, 11030, 0x1030}, {kNav2Radio, 10800, 0x0800},
                {kAdfRadio, 414, 0x0414}};
    for (const auto& row : rows) {
        EXPECT_EQ(RadioBcd(kHostRadios[row.radio], row.frequency), row.bcd) << row.frequency;
        EXPECT_EQ(RadioFrequency(kHostRadios[row.radio], row.bcd), row.frequency) << std::hex << row.bcd;
    }
}

}  // namespace

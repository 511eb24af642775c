// What the radio stack shows: the texts of its windows (including values
// they cannot hold), the numbers its text callbacks return, the colours and
// the lamps, as the host sees them after its element updates.
#include <climits>

#include "tests/radio/RadioBench.h"

namespace radiotest {
namespace {

using RadioDisplay = RadioGaugeTest;

// Two frames stop one update short of the first refresh, which comes at the third. The loop counts
// from kNav1LeftWindow to kAdfRightWindow, so it relies on the nine window elements having
// consecutive numbers; an element of another kind placed between them would be read as a window.
TEST_F(RadioDisplay, NothingIsShownBeforeTheFirstElementUpdate) {
    Frames(2);
    for (size_t element = kNav1LeftWindow; element <= kAdfRightWindow; ++element) {
        EXPECT_EQ(Text(static_cast<Element>(element)), "") << "element " << element;
    }
}

TEST_F(RadioDisplay, FirstRefreshShowsTheSimulatorOnTheLeft) {
    struct Case {
        Element window;
        const char* text;
        uint32_t colour;
    };
    const Case cases[] = {
        {kCommLeftWindow, "118.00", kGreen}, {kCommRightWindow, "119.00", kWhite},
        {kNav1LeftWindow, "108.00", kGreen}, {kNav1RightWindow, "109.00", kWhite},
        {kNav2LeftWindow, "108.00", kGreen}, {kNav2RightWindow, "109.00", kWhite},
        {kAdfLeftWindow, "414", kGreen},     {kAdfRightWindow, "353", kWhite},
        {kTransponderWindow, "1200", kWhite},
    };
    ElementUpdate();
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.window), c.text) << "element " << c.window;
        EXPECT_EQ(Window(c.window).foreColor, c.colour) << "element " << c.window;
    }
    // Lever state 0 goes with the left side being selected, which is also why the left windows are
    // the green ones.
    for (Element lever : {kCommLever, kNav1Lever, kNav2Lever, kAdfLever}) EXPECT_EQ(IconState(lever), 0);
}

// Texts never exceed their windows (the host checks its guard bytes after
// every callback and fails the frame otherwise). Values a window cannot hold
// show as dashes across it.
TEST_F(RadioDisplay, WindowTextsOfRadioValues) {
    struct Case {
        const char* name;
        uint32_t variable;
        int32_t value;
        Element window;
        const char* text;
    };
    // A COMM or NAV value holds four BCD digits and gains 10000 on decoding: 0x1800 gives 1800,
    // then 11800, shown as 118.00. A digit above 9 still counts at its place, so 0xFFFF gives
    // 15000 + 1500 + 150 + 15 = 16665 and shows as 266.65. The ADF has no offset, and 0x1000 needs
    // four characters in a window of three, hence the dashes. Transponder codes are padded with
    // zeros to four characters; 0xA000 decodes to 10000, one character too many.
    const Case cases[] = {
        {"COMM 118.00", 23, 0x1800, kCommLeftWindow, "118.00"},
        {"COMM 136.95", 23, 0x3695, kCommLeftWindow, "136.95"},
        {"COMM largest decodable", 23, 0xFFFF, kCommLeftWindow, "266.65"},
        {"NAV1 zero", 24, 0, kNav1LeftWindow, "100.00"},
        {"NAV2 117.95", 27, 0x1795, kNav2LeftWindow, "117.95"},
        {"ADF 414", 16, 0x0414, kAdfLeftWindow, "414"},
        {"ADF two digits", 16, 0x0050, kAdfLeftWindow, "050"},
        {"ADF 999", 16, 0x0999, kAdfLeftWindow, "999"},
        {"ADF 1000 kHz", 16, 0x1000, kAdfLeftWindow, "---"},
        {"ADF five digits", 16, 0xFFFF, kAdfLeftWindow, "---"},
        {"transponder 0007", 38, 0x0007, kTransponderWindow, "0007"},
        {"transponder 7777", 38, 0x7777, kTransponderWindow, "7777"},
        {"transponder nibble above 9", 38, 0x00A0, kTransponderWindow, "0100"},
        {"transponder leading nibble above 9", 38, 0xA000, kTransponderWindow, "----"},
        {"transponder beyond 16 bits", 38, 0x10000, kTransponderWindow, "----"},
        {"transponder largest", 38, INT32_MAX, kTransponderWindow, "----"},
        {"transponder negative", 38, -1, kTransponderWindow, "0000"},
    };
    // The cases share one host, so a value set by one row stays set in the rows after it. Only the
    // window that the row names is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAndRefresh(c.variable, c.value);
        EXPECT_EQ(Text(c.window), c.text);
    }
}

TEST_F(RadioDisplay, TextCallbacksReturnTheFrequencyPlusTheTextCycle) {
    struct Case {
        Element window;
        double frequency;
    };
    const Case windows[] = {
        {kCommLeftWindow, 11800}, {kCommRightWindow, 11900}, {kNav1LeftWindow, 10800}, {kNav1RightWindow, 10900},
        {kNav2LeftWindow, 10800}, {kNav2RightWindow, 10900}, {kAdfLeftWindow, 414},    {kAdfRightWindow, 353},
    };
    // Elements update at every third update call; the cycle moves on at
    // every call and wraps after 17.
    const double addedAtUpdate[] = {3, 6, 9, 12, 15, 0, 3, 6};
    // The cycle at an element update is the call number modulo 18. The sixth round is call 18,
    // which gives 0, and the seventh is call 21, which gives 3 again. The left COMM window thus
    // returns 11803 in the first round and 11800 in the sixth.
    for (double added : addedAtUpdate) {
        ElementUpdate();
        for (const Case& c : windows) {
            EXPECT_EQ(CallbackResult(c.window), c.frequency + added) << "element " << c.window;
        }
        EXPECT_EQ(CallbackResult(kTransponderWindow), 1200.0) << "the transponder returns the bare code";
    }
}

TEST_F(RadioDisplay, LampsAreLitOnlyWhileTheirVariableIsExactlyOne) {
    struct Case {
        double value;
        int32_t state;  // 0 lit (0x1200), 1 dark (0x1203)
    };
    // The values around 1 tell an exact comparison from looser ones: 2.0 and -1.0 would pass a
    // test for nonzero, and 1.0000001 would pass after truncation. The closing 1.0 shows that a
    // dark lamp lights again.
    const Case cases[] = {{1.0, 0}, {0.0, 1}, {0.5, 1}, {2.0, 1}, {-1.0, 1}, {0.9999999, 1}, {1.0000001, 1}, {1.0, 0}};
    const std::pair<uint32_t, Element> lamps[] = {{26, kNav1Lamp}, {29, kNav2Lamp}, {21, kAdfLamp}};
    for (const Case& c : cases) {
        for (const auto& [variable, lamp] : lamps) host.variables().SetDouble(variable, c.value);
        ElementUpdate();
        for (const auto& [variable, lamp] : lamps) {
            EXPECT_EQ(CallbackResult(lamp), static_cast<double>(c.state)) << "variable " << variable << " = " << c.value;
            EXPECT_EQ(IconState(lamp), c.state) << "variable " << variable << " = " << c.value;
        }
    }
}

}  // namespace
}  // namespace radiotest

// The scenario format: what a good file gives, and one clear message with
// file and line for each kind of fault.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "flight/Scenario.h"

using namespace flight;

namespace {

// A failed parse is reported with EXPECT, since ASSERT returns without a value and so works only
// in void functions. The test then goes on with an empty Scenario, so later checks may fail as a
// consequence; the first failure holds the parser's message. message() is asked for only when the
// parse failed.
Scenario Parsed(const std::string& text) {
    Result<Scenario> scenario = ParseScenario(text, "flight.txt");
    EXPECT_TRUE(scenario.ok()) << (scenario.ok() ? "" : scenario.message());
    return scenario.ok() ? std::move(scenario.value()) : Scenario{};
}

// Each quantity has its own track: the line at 20 seconds names only bank, so it adds no keyframe
// to altitude or nav-signal.
TEST(Scenario, FlightQuantitiesAreLinearBetweenTheirOwnKeyframes) {
    const Scenario s = Parsed(
        "at 0 altitude 3000 nav-signal 0\n"
        "at 10 altitude 2000 nav-signal 1\n"
        "at 20 bank 30  # bank has one keyframe only\n");
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::Altitude, 0), 3000);
    // A quarter of the way from 0 to 10 seconds: 3000 + (2000 - 3000) * 2.5 / 10 = 2750.
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::Altitude, 2.5), 2750);
    // After its last keyframe, here at 10 seconds, a track holds that value and does not run on
    // along its slope.
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::Altitude, 99), 2000);
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::NavSignal, 9.99), 0) << "a switch holds until its next keyframe";
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::NavSignal, 10), 1);
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::Bank, 0), 30) << "before its first keyframe a track holds that value";
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::Pitch, 5), 0) << "a quantity without keyframes keeps its initial value";
}

// SettingChangedIn takes a time window that leaves out its start and includes its end. Windows
// laid end to end therefore report a keyframe exactly once, however the flight is cut into steps.
TEST(Scenario, SettingsActAtTheirKeyframesOnly) {
    const Scenario s = Parsed("at 0 comm 118.00\nat 5 comm 120.05\nat 5.5 transponder 1234\n");
    double value = 0;
    // The window starts at -1 because a start of 0 would leave out the keyframe at 0 seconds.
    EXPECT_TRUE(s.SettingChangedIn(Quantity::Comm, -1, 0, value));
    // Frequencies are held in hundredths of a megahertz, so 118.00 becomes 11800 and 120.05
    // becomes 12005.
    EXPECT_DOUBLE_EQ(value, 11800);
    EXPECT_FALSE(s.SettingChangedIn(Quantity::Comm, 0, 4.99, value));
    EXPECT_TRUE(s.SettingChangedIn(Quantity::Comm, 4.99, 5.0, value));
    EXPECT_DOUBLE_EQ(value, 12005);
    // The keyframe at 5 seconds belongs to the window that ended there, so it must not act a
    // second time.
    EXPECT_FALSE(s.SettingChangedIn(Quantity::Comm, 5.0, 6.0, value));
    EXPECT_TRUE(s.SettingChangedIn(Quantity::Transponder, 5.0, 6.0, value));
    // The transponder code is held as the decimal number its four digits spell, with no scaling as
    // for comm.
    EXPECT_DOUBLE_EQ(value, 1234);
}

// The file gives the click at 3 seconds first. Parsing sorts clicks by time, unlike keyframes,
// which are refused when out of order. Each click carries its line number, counted from 1, because
// after sorting its index no longer tells where it stood in the file.
TEST(Scenario, ClicksAreKeptInTimeOrderWithTheirLines) {
    const Scenario s = Parsed("click 3 10 20\nclick 1 30 40\n");
    ASSERT_EQ(s.clicks.size(), 2u);
    EXPECT_EQ(s.clicks[0].x, 30);
    EXPECT_EQ(s.clicks[0].line, 2);
    EXPECT_EQ(s.clicks[1].line, 1);
}

// The number of words tells the two forms apart: a time with three more words names a gauge and
// its pixel, a time with two more is a panel pixel. The second form leaves the gauge name empty,
// which is how later code can tell them apart. The case of a gauge name is kept.
TEST(Scenario, AClickNamesItsGaugeOrLiesAtAPanelPixel) {
    const Scenario s = Parsed("click 1 adi 37 217\nclick 2 507 217\nclick 3 Vrex_Grey_ADI 0 0\n");
    ASSERT_EQ(s.clicks.size(), 3u);
    EXPECT_EQ(s.clicks[0].gauge, "adi");
    EXPECT_EQ(s.clicks[0].x, 37);
    EXPECT_EQ(s.clicks[0].y, 217);
    EXPECT_EQ(s.clicks[1].gauge, "") << "the panel-pixel form";
    EXPECT_EQ(s.clicks[1].x, 507);
    EXPECT_EQ(s.clicks[2].gauge, "Vrex_Grey_ADI") << "a gauge labelled by its module";
}

// Keyframes and clicks both count as events. In the first text the click at 7 is later than the
// keyframe at 4, so the end is 7 + 2 = 9. In the second the given 30 wins over 4 + 2 = 6.
TEST(Scenario, WithoutADurationTheFlightEndsTwoSecondsAfterItsLastEvent) {
    EXPECT_DOUBLE_EQ(Parsed("at 4 pitch 2\nclick 7 1 1\n").durationSeconds, 9);
    EXPECT_DOUBLE_EQ(Parsed("duration 30\nat 4 pitch 2\n").durationSeconds, 30);
}

TEST(Scenario, AByteOrderMarkAtTheStartIsSkipped) {
    // The literal is split after the mark because a hex escape takes as many hex digits as follow,
    // and the d of duration is one. Only one mark is skipped; the fault list below shows that a
    // second one becomes part of the first word.
    const Scenario s = Parsed("\xEF\xBB\xBF" "duration 30\nat 4 pitch 2\n");
    EXPECT_DOUBLE_EQ(s.durationSeconds, 30);
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::Pitch, 4), 2);
}

TEST(Scenario, TheBuiltInApproachParses) {
    const Scenario s = Parsed(BuiltInScenarioText());
    EXPECT_GT(s.durationSeconds, 60);
    // The difference is the height above the ground at the start, so the approach may be moved to
    // other terrain without changing this check.
    EXPECT_DOUBLE_EQ(s.ValueAt(Quantity::Altitude, 0) - s.ValueAt(Quantity::Ground, 0), 3000);
    double decisionHeight = 0;
    EXPECT_TRUE(s.SettingChangedIn(Quantity::DecisionHeight, -1, 0, decisionHeight));
    EXPECT_DOUBLE_EQ(decisionHeight, 200);
    EXPECT_FALSE(s.clicks.empty());
    // A click in the panel-pixel form has an empty gauge name and would fail here, as its target
    // depends on how a panel is laid out.
    for (const ScenarioClick& click : s.clicks) {
        EXPECT_TRUE(click.gauge == "radio" || click.gauge == "adi") << "line " << click.line << " lands under any panel";
    }
}

// One faulty text and the message it must give. The text is a std::string because some cases hold
// NUL bytes, at which a plain C string would end.
struct FaultCase {
    std::string text;
    const char* message;  // the whole message, file and line first
};

// An array and not a pointer, so that sizeof counts the bytes past the embedded NUL. It also
// counts the terminating NUL, which the case below takes off with - 1.
constexpr char kNulLine[] = "at 0 pitch 1\nat 1 bank\0 2\n";

class ScenarioFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ScenarioFaults, GiveOneMessageWithFileAndLine) {
    // The text is parsed from memory; the name given here serves only to label messages, so no
    // such file need exist.
    Result<Scenario> scenario = ParseScenario(GetParam().text, "flight.txt");
    ASSERT_FALSE(scenario.ok());
    // The whole message is compared, so a change of wording in the parser must be made in the list
    // below too. Faults of the file as a whole, such as an empty scenario or UTF-16 text, name no
    // line.
    EXPECT_EQ(scenario.message(), GetParam().message);
}

// Names come from the index, as gtest allows only letters, digits and underscores in them; a case
// put in the middle renumbers those after it. In the UTF-16 text, \0003 is a NUL followed by the
// digit 3, since an octal escape takes at most three digits; 22 is its length, 11 characters of
// two bytes. The click at 3600 seconds fails without a duration line because the end, 3600 + 2, is
// held to the limit of 3600.
INSTANTIATE_TEST_SUITE_P(
    Scenario, ScenarioFaults,
    ::testing::Values(
        FaultCase{"at 0 pitch 1\nfly 3\n", "flight.txt:2: unknown word 'fly' (a line starts with at, click or duration)"},
        FaultCase{"at 0 pich 1\n", "flight.txt:1: unknown name 'pich' (see docs/gaugebench.md for the list)"},
        FaultCase{"at 0 pitch\n", "flight.txt:1: 'at' takes a time and then pairs of a name and a value, e.g. 'at 12.5 bank 20'"},
        FaultCase{"at 0 pitch up\n", "flight.txt:1: pitch takes a number (degrees, nose up positive), not 'up'"},
        FaultCase{"at 0 pitch nan\n", "flight.txt:1: pitch takes a number (degrees, nose up positive), not 'nan'"},
        FaultCase{"at 0 pitch 95\n", "flight.txt:1: pitch 95 lies outside -90 to 90 degrees, nose up positive"},
        FaultCase{"\n\nat -1 pitch 0\n", "flight.txt:3: time -1 lies outside 0 to 3600 seconds"},
        FaultCase{"at 5 pitch 0\nat 4 bank 0\n", "flight.txt:2: time 4 comes before the keyframe at 5 seconds; keyframes go in time order"},
        FaultCase{"at 5 pitch 0\nat 5 pitch 1\n", "flight.txt:2: pitch is set twice at 5 seconds"},
        FaultCase{"at 0 comm 150.00\n", "flight.txt:1: comm 150.00 lies outside 118.00 to 136.99 MHz"},
        FaultCase{"at 0 nav1 110.305\n", "flight.txt:1: nav1 takes a frequency in MHz with at most two decimals, such as 110.30, not '110.305'"},
        FaultCase{"at 0 transponder 1282\n", "flight.txt:1: transponder takes four digits 0 to 7, such as 1200, not '1282'"},
        FaultCase{"at 0 nav1-ident 2\n", "flight.txt:1: nav1-ident takes 0 or 1, not '2'"},
        FaultCase{"at 0 decision-height 200.5\n", "flight.txt:1: decision-height takes a whole number (feet), not '200.5'"},
        FaultCase{"click 1 20\n", "flight.txt:1: 'click' takes a time, a gauge and its pixel, e.g. 'click 30 radio 233 402', "
                                  "or a time and a panel pixel"},
        FaultCase{"click 1 radio 2 3 4\n", "flight.txt:1: 'click' takes a time, a gauge and its pixel, e.g. "
                                           "'click 30 radio 233 402', or a time and a panel pixel"},
        FaultCase{"click 1 5 20 30\n", "flight.txt:1: a click's gauge is a name such as radio or adi, not '5'"},
        FaultCase{"click 1 adi x 30\n", "flight.txt:1: a click's pixel is two whole numbers from 0, not 'x 30'"},
        FaultCase{"click 1 -5 20\n", "flight.txt:1: a click's pixel is two whole numbers from 0, not '-5 20'"},
        FaultCase{"duration 10\nduration 20\n", "flight.txt:2: the duration is given twice (first on line 1)"},
        FaultCase{"duration 0\n", "flight.txt:1: the duration must be longer than 0 seconds"},
        FaultCase{"# nothing but a comment\n", "flight.txt: the scenario has no keyframe, click or duration"},
        FaultCase{std::string(kNulLine, sizeof kNulLine - 1), "flight.txt:2: the line holds a NUL byte; is this a text file?"},
        FaultCase{std::string("d\0u\0r\0a\0t\0i\0o\0n\0 \0003\0\n\0", 22), "flight.txt: saved as UTF-16; save it as ANSI"},
        FaultCase{"duration 8\nat 0 pitch 1\nclick 8 10 10\n",
                  "flight.txt:3: the click at 8 seconds comes at or after the end of the flight at 8 seconds (the duration on line 1)"},
        FaultCase{"at 0 pitch 1\nclick 3600 10 10\n",
                  "flight.txt:2: the click at 3600 seconds comes at or after the end of the flight at 3600 seconds"},
        FaultCase{"at 0 pitch \x01\x1b[2J\xff\n", "flight.txt:1: pitch takes a number (degrees, nose up positive), not '\\x01\\x1B[2J\\xFF'"},
        FaultCase{"at 0 pitch " + std::string(100000, '9') + "\n",
                  "flight.txt:1: pitch takes a number (degrees, nose up positive), not '9999999999999999999999999999999999999999\u2026'"},
        FaultCase{"\xEF\xBB\xBF\xEF\xBB\xBF" "duration 3\n",
                  "flight.txt:1: unknown word '\\uFEFFduration' (a line starts with at, click or duration)"}),
    [](const ::testing::TestParamInfo<FaultCase>& test) { return "Fault" + std::to_string(test.index); });

// An empty path selects the built-in scenario, and its source then reads built-in in place of a
// path.
TEST(LoadScenario, GivesTheTextFlownAndItsScenarioNamedAfterTheFile) {
    Result<LoadedScenario> builtIn = LoadScenario("");
    ASSERT_TRUE(builtIn) << builtIn.message();
    EXPECT_EQ(builtIn->text, BuiltInScenarioText());
    EXPECT_EQ(builtIn->scenario.source, "built-in");
    EXPECT_FALSE(builtIn->scenario.clicks.empty());

    const std::string path = ::testing::TempDir() + "/load-scenario.txt";
    const std::string text = "duration 2\nat 0 altitude 3000\nclick 1 radio 86 376\n";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadScenario reads it. Binary mode keeps the line ends as written, so the text
    // can be compared byte for byte.
    std::ofstream(path, std::ios::binary) << text;
    Result<LoadedScenario> file = LoadScenario(path);
    ASSERT_TRUE(file) << file.message();
    EXPECT_EQ(file->text, text);
    EXPECT_EQ(file->scenario.source, path);
    EXPECT_EQ(file->scenario.durationSeconds, 2);
    ASSERT_EQ(file->scenario.clicks.size(), 1u);
    EXPECT_EQ(file->scenario.clicks[0].gauge, "radio");

    // Opening the same path again empties the file first. The new second line names a quantity but
    // gives no value.
    std::ofstream(path, std::ios::binary) << "duration 2\nat 0 altitude\n";
    Result<LoadedScenario> faulty = LoadScenario(path);
    ASSERT_FALSE(faulty);
    // rfind with position 0 can match only at the very start, so this tests for a prefix: the path
    // and line must lead the message, while its wording is left to the cases above.
    EXPECT_EQ(faulty.message().rfind(path + ":2: ", 0), 0u) << faulty.message();

    Result<LoadedScenario> missing = LoadScenario(::testing::TempDir() + "/no-such-scenario.txt");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.message(), ::testing::TempDir() + "/no-such-scenario.txt: cannot open the file");
}

}  // namespace

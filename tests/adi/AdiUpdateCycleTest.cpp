// The ADI module on the host: its callbacks' limits, the warning flags and
// their clicks, the self-test and the DH light, driven by host variables and
// clicks at gauge pixels.
#include <string>
#include <vector>

#include "frame/HostIds.h"
#include "tests/adi/AdiHost.h"
#include "tests/adi/OtherGauge.h"
#include "tests/adi/SoundFixtures.h"

using namespace frame;
using namespace host;

namespace {

using namespace adi;
using aditest::AdiHost;
using Names = std::vector<std::string>;

class AdiUpdateCycle : public AdiHost {
protected:
    // Past the start-up count, with the first flag steps done.
    void StartAndSettle() {
        // Thirty frames cover the start-up count. Thirty is also a multiple of three, so the run
        // ends on an element update and the calls counted after a later click are evaluated at 3,
        // 6, 9 and so on.
        Start();
        Frames(30);
    }
    void ExpectPlayedSince(size_t from, const Names& expected) {
        // Where the platform does not record sounds, the check passes without comparing anything;
        // the flag images are still checked.
        if (recording) {
            EXPECT_EQ(PlayedSince(from), expected);
        }
    }
    void ExpectFlags(bool glideSlope, bool speedDeviation, bool nav, bool rateOfTurn, const std::string& when) {
        EXPECT_EQ(FlagShown(kGlideSlopeFlag), glideSlope) << "GLDSLP " << when;
        EXPECT_EQ(FlagShown(kSpeedDeviationFlag), speedDeviation) << "SPD DEV " << when;
        EXPECT_EQ(FlagShown(kNavFlag), nav) << "NAV " << when;
        EXPECT_EQ(FlagShown(kRateOfTurnFlag), rateOfTurn) << "R/T " << when;
    }
};

TEST_F(AdiUpdateCycle, CallbacksHoldTheirLimitsAndCentreBeyondTheirBands) {
    StartAndSettle();
    struct Row {
        uint32_t variable;
        double value;
        AdiElement element;
        // Index into the element's values. For the spheres 1 is the pitch and 2 the turn; a slide
        // that moves along y uses 1, and the needle uses 0.
        size_t axis;
        double shown;
    };
    const Row rows[] = {
        {80, 60.0, kBankPointerElement, 0, 60.0},         {80, 75.0, kBankPointerElement, 0, 60.0},
        {80, -75.0, kBankPointerElement, 0, -60.0},       {80, 75.0, kSphereElement, 2, 75.0},
        {80, 123456.0, kSphereBandElement, 2, 99999.0},   {78, 43.0, kSphereElement, 1, 43.0},
        {78, 50.0, kSphereElement, 1, 43.0},              {78, -50.0, kSphereBandElement, 1, -43.0},
        {40, 127.0, kLocalizerPointerElement, 0, 127.0},  {40, 127.5, kLocalizerPointerElement, 0, 0.0},
        {41, -120.0, kGlideSlopePointerElement, 1, -120.0}, {41, 121.0, kGlideSlopePointerElement, 1, 0.0},
        {69, -127.0, kBallElement, 0, -127.0},            {69, -128.0, kBallElement, 0, 0.0},
        {70, 500.0, kRateOfTurnPointerElement, 0, 500.0}, {70, 501.0, kRateOfTurnPointerElement, 0, 0.0},
    };
    // Variables keep their values from row to row, which does no harm because each row reads only
    // an element driven by the variable it has just set. A change is visible only after the next
    // element update, hence the wait before every read.
    for (const Row& row : rows) {
        host.variables().SetDouble(row.variable, row.value);
        ToNextEvaluation();
        EXPECT_EQ(Value(row.element, row.axis), row.shown) << "variable " << row.variable << " = " << row.value;
    }
}

// The flag steps of an update call run before the pointer callback that notices the excess. At the
// first evaluation after 50.01 the pointer is already at zero, but the flag still goes by the
// earlier state; the second evaluation shows it and plays the one click.
TEST_F(AdiUpdateCycle, SpeedPointerCentresAtOnceAndItsFlagFollowsAnEvaluationLater) {
    SetSpeedDeviation(-50.0);
    StartAndSettle();
    EXPECT_EQ(Value(kSpeedPointerElement, 1), -50.0);
    EXPECT_FALSE(FlagShown(kSpeedDeviationFlag));
    const size_t played = PlayedCount();
    SetSpeedDeviation(50.01);
    ToNextEvaluation();
    EXPECT_EQ(Value(kSpeedPointerElement, 1), 0.0);
    EXPECT_FALSE(FlagShown(kSpeedDeviationFlag)) << "the flag steps ran before the pointer saw the change";
    ToNextEvaluation();
    EXPECT_TRUE(FlagShown(kSpeedDeviationFlag));
    ExpectPlayedSince(played, {"qvFlagClick"});
}

TEST_F(AdiUpdateCycle, FirstFlagStepsClickOncePerFlagThenOnlyOnChanges) {
    host.variables().SetDouble(hostvar::kGlideSlopeSignal, 0.0);
    host.variables().SetInt(hostvar::kNavSignal, 0);
    Start();
    // Elements are first evaluated at the third frame, so after two frames the images still have
    // the visible state they were loaded with and nothing has clicked.
    Frames(2);
    ExpectFlags(true, true, true, true, "before the first flag steps: as in the data");
    ExpectPlayedSince(0, {});
    Frames(1);
    ExpectFlags(true, false, true, false, "without glide slope and navigation");
    // Three clicks although only two flags are shown: SPD DEV is announced too, as hidden. Later
    // checks start at index 3 to leave these out.
    ExpectPlayedSince(0, {"qvFlagClick", "qvFlagClick", "qvFlagClick"});
    Frames(3);
    ExpectPlayedSince(3, {});
    host.variables().SetDouble(hostvar::kGlideSlopeSignal, 0.25);
    host.variables().SetInt(hostvar::kNavSignal, 3);
    Frames(3);
    ExpectFlags(false, false, false, false, "with both signals");
    ExpectPlayedSince(3, {"qvFlagClick", "qvFlagClick"});
}

TEST_F(AdiUpdateCycle, NavSignalIsReadAsAnIntegerFromTheFirstFourBytes) {
    // On a little-endian machine the first four bytes are the low half of the double. For 1.0 all
    // the set bits are in the high half, so the integer read there is 0 and NAV is shown as if no
    // signal came.
    host.variables().SetDouble(hostvar::kNavSignal, 1.0);  // its first four bytes are zero
    StartAndSettle();
    EXPECT_TRUE(FlagShown(kNavFlag));
    host.variables().SetInt(hostvar::kNavSignal, 1);
    ToNextEvaluation();
    EXPECT_FALSE(FlagShown(kNavFlag));
}

// Pitch and bank are set away from the test values of -10 and 30, so that the change into the test
// and back can be seen.
TEST_F(AdiUpdateCycle, SelfTestShowsTestAttitudeAndEveryFlagForThirtyFiveCalls) {
    host.variables().SetDouble(hostvar::kPitchDegrees, 20.0);
    host.variables().SetDouble(hostvar::kBankDegrees, -45.0);
    host.variables().SetDouble(hostvar::kLocalizerDeviation, 50.0);
    StartAndSettle();
    const size_t played = PlayedCount();
    const ClickResult click = host.Click(gauge, 30, 200);
    ASSERT_TRUE(click.calledHandler);
    for (int call = 1; call <= 39; ++call) {
        Frames(1);
        // Values change only at every third call. The last evaluation inside the test is therefore
        // at call 33 and the first one after it at call 36, so the loop never looks at call 35
        // itself.
        if (call % 3 != 0) continue;
        const bool testing = call <= 35;
        const std::string when = "update call " + std::to_string(call) + " after the click";
        EXPECT_EQ(Value(kSphereElement, 1), testing ? -10.0 : 20.0) << when;
        EXPECT_EQ(Value(kSphereElement, 2), testing ? 30.0 : -45.0) << when;
        EXPECT_EQ(Value(kBankPointerElement), testing ? 30.0 : -45.0) << when;
        EXPECT_EQ(Value(kLocalizerPointerElement), 50.0) << when << ": deviation pointers keep following";
        ExpectFlags(testing, testing, testing, testing, when);
    }
    // Only the start of the test clicks. When it ends, the flags return to what was last
    // announced, so nothing more is played.
    ExpectPlayedSince(played, {"qvFlagClick"});
}

TEST_F(AdiUpdateCycle, SecondTestClickRestartsTheTestAndClicksAgain) {
    StartAndSettle();
    const size_t played = PlayedCount();
    host.Click(gauge, 60, 240);
    Frames(18);
    host.Click(gauge, 10, 190);
    // By now 18 + 33 = 51 calls have passed since the first click, more than the 35 of a single
    // test, so the test can only be running because the second click restarted it.
    Frames(33);
    EXPECT_EQ(Value(kSphereElement, 1), -10.0) << "33 calls after the second click the test still runs";
    Frames(3);
    EXPECT_EQ(Value(kSphereElement, 1), 0.0) << "and it has ended at the 36th";
    ExpectFlags(false, false, false, false, "after the test, every signal present");
    ExpectPlayedSince(played, {"qvFlagClick", "qvFlagClick"});
}

// At 20000 feet the light could not be lit by altitude, so the click alone explains it.
// Evaluations at calls 3 to 15 find it lit, and the one at call 18, where the hold ends, finds it
// dark.
TEST_F(AdiUpdateCycle, ClickOnTheDhLightHoldsItLitForSeventeenCallsAtAnyAltitude) {
    FlyAt(20000.0);
    StartAndSettle();
    EXPECT_FALSE(DhLightLit());
    const ClickResult click = host.Click(gauge, 240, 20);
    ASSERT_TRUE(click.calledHandler);
    EXPECT_EQ(click.handlerResult, 1u);
    for (int call = 1; call <= 21; ++call) {
        Frames(1);
        if (call % 3 == 0) {
            EXPECT_EQ(DhLightLit(), call < 18) << "update call " << call << " after the click";
        }
    }
}

TEST_F(AdiUpdateCycle, ClicksOutsideBothAreasDoNothing) {
    StartAndSettle();
    // Four of the pixels lie just outside an edge of the two areas, such as column 4 beside the
    // TEST area that begins at 5; the last lies between the areas.
    for (const auto& pixel : {std::pair<int, int>{4, 200}, {70, 249}, {214, 10}, {240, 60}, {138, 121}}) {
        EXPECT_FALSE(host.Click(gauge, pixel.first, pixel.second).hit) << pixel.first << ", " << pixel.second;
    }
    ToNextEvaluation();
    EXPECT_EQ(Value(kSphereElement, 1), 0.0) << "no test started";
    EXPECT_FALSE(DhLightLit());
}

class AdiDecisionHeight : public AdiUpdateCycle {
protected:
    // Lit evaluations among two in a row: the flash is three calls on, three
    // off, and evaluations come three calls apart, so inside the window it is one.
    int LitOfTwo(double radioAltitudeFeet) {
        // The phase at entry does not matter: two evaluations are half a flash cycle apart, so
        // phases 1 and 4, for instance, give one lit and one dark. Outside the window both are
        // dark and the sum is 0.
        FlyAt(radioAltitudeFeet);
        int lit = 0;
        for (int evaluation = 0; evaluation < 2; ++evaluation) {
            ToNextEvaluation();
            lit += DhLightLit() ? 1 : 0;
        }
        return lit;
    }
    // The decision height in force lies between these two radio altitudes.
    void ExpectDecisionHeightBetween(double flashesAtFeet, double darkAtFeet, const std::string& when) {
        EXPECT_EQ(LitOfTwo(flashesAtFeet), 1) << when << ": flashes at " << flashesAtFeet;
        EXPECT_EQ(LitOfTwo(darkAtFeet), 0) << when << ": dark at " << darkAtFeet;
    }
};

TEST_F(AdiDecisionHeight, InstallPublishesTheZeroCopyAndTheFirstReadTakesZero) {
    // Install and Initialize are called separately, in place of Start, so that the block can be
    // read between them. Since Start is bypassed, started is set by hand to make TearDown kill the
    // gauge.
    ASSERT_TRUE(host.Install(gauge).ok());
    started = true;
    {
        aditest::OtherGauge other;
        // Builds one hundred zeros separated by blanks, 199 characters, to which the check adds
        // twenty trailing blanks.
        std::string zeroCopy = "0";
        for (int i = 1; i < 100; ++i) zeroCopy += " 0";
        EXPECT_EQ(other.Text(), zeroCopy + std::string(20, ' '));
    }
    ASSERT_TRUE(host.Initialize(gauge).ok());
    // With a decision height of 0 the window is -200 to 0, so the light flashes at -1 foot and is
    // dark at 1.
    ExpectDecisionHeightBetween(-1.0, 1.0, "the ADI's own zero copy");
}

TEST_F(AdiDecisionHeight, FlashesFromTheDecisionHeightToTwoHundredFeetBelow) {
    StartAndSettle();
    aditest::OtherGauge other;
    other.Write("500");
    EXPECT_EQ(LitOfTwo(499.0), 1);
    EXPECT_EQ(LitOfTwo(400.0), 1);
    // Half a foot either side of the lower edge, 500 - 200 = 300.
    EXPECT_EQ(LitOfTwo(300.5), 1);
    EXPECT_EQ(LitOfTwo(299.5), 0) << "more than 200 feet below";
    EXPECT_EQ(LitOfTwo(250.0), 0);
    EXPECT_EQ(LitOfTwo(501.0), 0);
}

TEST_F(AdiDecisionHeight, AnotherModuleWrites250And7) {
    StartAndSettle();
    aditest::OtherGauge other;
    // The first number is the decision height; the 7 after it has no effect on where the light
    // flashes.
    other.Write("250 7");
    ExpectDecisionHeightBetween(249.0, 251.0, "\"250 7\"");
}

TEST_F(AdiDecisionHeight, AnotherProcessChangesTheDecisionHeight) {
    StartAndSettle();
    ASSERT_EQ(aditest::WriteFromAnotherProcess("180 1 2"), 0);
    ExpectDecisionHeightBetween(179.0, 181.0, "written by another process");
}

TEST_F(AdiDecisionHeight, EmptyGarbageAndPartialTextsChangeOnlyWhatTheyReach) {
    StartAndSettle();
    aditest::OtherGauge other;
    other.Write("300 5");
    ExpectDecisionHeightBetween(299.0, 301.0, "\"300 5\"");
    // None of these texts begins with a number once blanks are skipped, so the earlier 300 must
    // survive each of them. In "abc 120" reading stops at the letters and never gets to the 120.
    for (const char* text : {"", "   \t\n", "abc 120", "-", "+x"}) {
        other.Write(text);
        ExpectDecisionHeightBetween(299.0, 301.0, std::string("\"") + text + "\" keeps 300");
    }
    // Leading blanks are skipped and the digits before the first letter count, so this text sets
    // 120.
    other.Write("\t\n  120abc");
    ExpectDecisionHeightBetween(119.0, 121.0, "a partial text");
}

TEST_F(AdiDecisionHeight, WithoutTheBlockTheBuiltInFiveHundredFeetStay) {
    // The refusal must be in place before the gauge starts, or it would find a block and take its
    // value.
    if (!aditest::MakeSharedMemoryFail()) GTEST_SKIP() << "this platform cannot be made to refuse shared memory";
    StartAndSettle();
    ExpectDecisionHeightBetween(499.0, 501.0, "no block");
}

TEST_F(AdiUpdateCycle, KillClosesTheBlockAndFreesTheSoundsLastToFirst) {
    StartAndSettle();
    // Killed here and not in TearDown, because what is checked is the state after the kill.
    Kill();
    EXPECT_FALSE(aditest::OtherGauge().attached()) << "the ADI held the last handle";
    if (!recording) return;
    Names reversed;
    // The index is unsigned, so it is tested before it is lowered: the loop body runs from the
    // last sound down to 0 and stops without wrapping.
    for (size_t i = aditest::kFixtureSoundCount; i-- > 0;) reversed.push_back(aditest::kFixtureSoundNames[i]);
    EXPECT_EQ(aditest::ReleasedSounds(), reversed);
}

}  // namespace

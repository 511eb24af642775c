// Approaches flown through the host: the callouts read from the sound
// record, and the DH light, with the decision height written into the block
// by another gauge of the panel.
#include <string>
#include <vector>

#include "tests/adi/AdiHost.h"
#include "tests/adi/OtherGauge.h"

namespace {

using namespace adi;
using aditest::AdiHost;
using Names = std::vector<std::string>;

class AdiApproach : public AdiHost {
protected:
    // One evaluation of the gauge: the altitude it was given and whether the DH light was lit
    // after it.
    struct Evaluation {
        double radioAltitudeFeet;
        bool lit;
    };

    // Past the start-up count at 3000 feet, then the decision height written
    // by another gauge.
    void StartAndSetDecisionHeight(const std::string& text) {
        Start();
        Frames(30);
        other = std::make_unique<aditest::OtherGauge>();
        other->Write(text);
        playedAtStart = PlayedCount();
    }

    // One frame per step of the descent; the DH light at each evaluation.
    std::vector<Evaluation> Descend(double fromFeet, double toFeet, double feetPerFrame) {
        // The gauge does not evaluate on each frame, so a frame enters the list only when it moved
        // the instance's elementUpdates counter. Both ends of the range are flown when the step
        // lands on them.
        std::vector<Evaluation> evaluations;
        for (double feet = fromFeet; feet >= toFeet; feet -= feetPerFrame) {
            FlyAt(feet);
            const uint32_t updates = instance().elementUpdates;
            Frames(1);
            if (instance().elementUpdates != updates) evaluations.push_back({feet, DhLightLit()});
        }
        return evaluations;
    }

    // The altitude is set first, so that the evaluation run next already sees it; tests can then
    // list altitudes without counting frames.
    void EvaluateAt(double radioAltitudeFeet) {
        FlyAt(radioAltitudeFeet);
        ToNextEvaluation();
    }

    // Descends at once, leaving the callouts played on the way out of the record.
    void SkipCalloutsDownTo(double radioAltitudeFeet) {
        EvaluateAt(radioAltitudeFeet);
        playedAtStart = PlayedCount();
    }

    // The callouts since the start, each evaluation's in one group.
    std::vector<Names> CalloutGroups() const {
        // Sounds belong to one group when their time stamps are exactly equal. The flag click is
        // skipped before the time is compared or stored, so it neither forms a group nor splits
        // one.
        std::vector<Names> groups;
        double groupTime = -1.0;
        const std::vector<aditest::PlayedSound> played = aditest::PlayedSounds();
        for (size_t i = playedAtStart; i < played.size(); ++i) {
            if (played[i].name == "qvFlagClick") continue;
            if (groups.empty() || played[i].timeSeconds != groupTime) groups.emplace_back();
            groupTime = played[i].timeSeconds;
            groups.back().push_back(played[i].name);
        }
        return groups;
    }

    // Held by the fixture, so the other gauge outlives the helper that creates it.
    std::unique_ptr<aditest::OtherGauge> other;
    // Index into the full record of played sounds; CalloutGroups ignores what lies before it.
    size_t playedAtStart = 0;
};

// Flies the whole descent at 2 feet per frame and checks two things on the same run: the order of
// the callouts and the alternation of the DH light.
TEST_F(AdiApproach, ScriptedApproachCallsEveryThresholdAndFlashesTheDhLightDownToTheGround) {
    StartAndSetDecisionHeight("200");
    // Odd altitudes, so no evaluation sits on an edge of the window.
    const std::vector<Evaluation> evaluations = Descend(3001.0, -10.0, 2.0);
    // Only the callouts depend on the sound record; the light is checked without it, so this test
    // does not skip as the others do.
    if (recording) {
        EXPECT_EQ(CalloutGroups(), (std::vector<Names>{{"qv2500"},
                                                       {"qv1000"},
                                                       {"qv500"},
                                                       {"qv400"},
                                                       {"qv300"},
                                                       {"qvMIN", "qv200"},
                                                       {"qv100"},
                                                       {"qv50"},
                                                       {"qv40"},
                                                       {"qv30"},
                                                       {"qv20"},
                                                       {"qv10"}}));
    }
    // Holds the light of the previous evaluation inside the window; those outside leave it alone.
    bool previousLit = false;
    int litInWindow = 0;
    int darkInWindow = 0;
    for (const Evaluation& evaluation : evaluations) {
        const bool inWindow = evaluation.radioAltitudeFeet <= 200.0 && evaluation.radioAltitudeFeet >= 0.0;
        if (!inWindow) {
            EXPECT_FALSE(evaluation.lit) << "outside 200 to 0 feet, at " << evaluation.radioAltitudeFeet;
            continue;
        }
        (evaluation.lit ? litInWindow : darkInWindow) += 1;
        // The first evaluation in the window has no predecessor there to differ from, so the
        // comparison begins with the second.
        if (litInWindow + darkInWindow > 1) {
            EXPECT_NE(evaluation.lit, previousLit) << "flashing: lit and dark in turn, at " << evaluation.radioAltitudeFeet;
        }
        previousLit = evaluation.lit;
    }
    // With one evaluation in three frames, altitudes lie 6 feet apart and about 33 fall within 200
    // to 0 feet. Strict alternation gives some 16 of each, so 10 leaves room and still catches a
    // window that was barely sampled.
    EXPECT_GT(litInWindow, 10);
    EXPECT_GT(darkInWindow, 10);
}

// Seven evaluations give six groups, since 1900 passes no threshold. The step from 350 to 150
// passes 300 and 200 as well as the decision height, and qvMIN is expected ahead of both although
// 300 is the higher mark.
TEST_F(AdiApproach, FastDescentPlaysEveryThresholdPassedInOneEvaluation) {
    StartAndSetDecisionHeight("200");
    for (double feet : {2450.0, 1900.0, 950.0, 350.0, 150.0, 60.0, 5.0}) EvaluateAt(feet);
    if (!recording) GTEST_SKIP() << "no record of the sounds on this platform";
    EXPECT_EQ(CalloutGroups(), (std::vector<Names>{{"qv2500"},
                                                   {"qv1000"},
                                                   {"qv500", "qv400"},
                                                   {"qvMIN", "qv300", "qv200"},
                                                   {"qv100"},
                                                   {"qv50", "qv40", "qv30", "qv20", "qv10"}}));
}

// 990 plays the callout. 1000.5 and 1000.9 are above the threshold but must not rearm it, so 995
// and the second 990 stay silent; 1001.0 does rearm it, and 999 plays it again. The margin under
// test is thus one foot.
TEST_F(AdiApproach, CalloutRearmsOnlyAfterClimbingBackAboveIt) {
    StartAndSetDecisionHeight("200");
    SkipCalloutsDownTo(1200.0);
    for (double feet : {990.0, 1000.5, 995.0, 1000.9, 990.0, 1001.0, 999.0}) EvaluateAt(feet);
    if (!recording) GTEST_SKIP() << "no record of the sounds on this platform";
    EXPECT_EQ(CalloutGroups(), (std::vector<Names>{{"qv1000"}, {"qv1000"}}));
}

// Uses Start directly, so no other gauge writes a decision height and playedAtStart stays 0, which
// makes the groups cover the whole record.
TEST_F(AdiApproach, NothingArmsDuringTheFirstTwentyNineUpdateCalls) {
    FlyAt(5000.0);
    Start();
    Frames(27);  // nine evaluations far above 2500 feet
    FlyAt(-20.0);
    Frames(3);  // the tenth, at the 30th call, is on the ground
    if (!recording) GTEST_SKIP() << "no record of the sounds on this platform";
    EXPECT_EQ(CalloutGroups(), std::vector<Names>{}) << "nothing was armed on the way";
    // The same jump from 5000 to -20 feet as before, now after the start-up count: one evaluation
    // arms everything, the next passes all thirteen marks and gives a single group.
    EvaluateAt(5000.0);
    EvaluateAt(-20.0);
    EXPECT_EQ(CalloutGroups(), (std::vector<Names>{{"qvMIN", "qv2500", "qv1000", "qv500", "qv400", "qv300", "qv200",
                                                    "qv100", "qv50", "qv40", "qv30", "qv20", "qv10"}}))
        << "armed after start-up, with the zero copy's decision height 0";
}

// From 1200 to 900 feet only the 1000 mark is passed. Exactly one group shows that the two clicks
// neither suppressed that callout nor set off another.
TEST_F(AdiApproach, SelfTestAndDhHoldLeaveTheCalloutsAlone) {
    StartAndSetDecisionHeight("200");
    SkipCalloutsDownTo(1200.0);
    host.Click(gauge, 30, 200);
    host.Click(gauge, 240, 20);
    EvaluateAt(900.0);
    if (!recording) GTEST_SKIP() << "no record of the sounds on this platform";
    EXPECT_EQ(CalloutGroups(), std::vector<Names>{{"qv1000"}});
}

}  // namespace

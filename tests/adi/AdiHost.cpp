/*
 * Puts a gauge module into a known state and moves it through time for the tests. SetUp prepares
 * shared names and sounds before it loads the module, then writes the host variables. A test
 * starts the gauge, changes variables, and lets frames carry them into the element states it reads
 * back. The started flag keeps TearDown from killing a gauge that the test has already killed.
 */
#include "tests/adi/AdiHost.h"

#include "frame/HostIds.h"
#include "tests/adi/SoundFixtures.h"

using namespace frame;
using namespace host;

namespace aditest {

std::string AdiModulePath(const std::string& skin) {
    return std::string(ADI_MODULE_DIR) + "/Vrex_" + skin + "_ADI" + MODULE_SUFFIX;
}

void AdiHost::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    UseOwnSharedNames(std::string("adi-") + test->test_suite_name() + "-" + test->name() + "-");
    WriteSoundFixtures();
    recording = RecordSounds();
    Result<GaugeId> loaded = host.Load(AdiModulePath("Blue"));
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    gauge = *loaded;
    host.variables().SetDouble(hostvar::kGlideSlopeSignal, 1.0);
    host.variables().SetInt(hostvar::kNavSignal, 1);
    FlyAt(3000.0);
}

void AdiHost::TearDown() {
    if (started) Kill();
}

void AdiHost::Start() {
    const Status status = host.Start(gauge);
    ASSERT_TRUE(status.ok()) << status.message();
    started = true;
}

void AdiHost::Kill() {
    const Status status = host.Kill(gauge);
    EXPECT_TRUE(status.ok()) << status.message();
    started = false;
}

void AdiHost::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        frameTimeSeconds += kFramePeriodSeconds;
        SetFrameTime(frameTimeSeconds);
        const Status status = host.Frame(gauge);
        ASSERT_TRUE(status.ok()) << status.message();
    }
}

void AdiHost::ToNextEvaluation() {
    const uint32_t updates = instance().elementUpdates;
    // Three frames suffice because element updates come three update calls apart; the ASSERT
    // reports when none came.
    for (int frame = 0; frame < 3 && instance().elementUpdates == updates; ++frame) Frames(1);
    ASSERT_EQ(instance().elementUpdates, updates + 1);
}

void AdiHost::FlyAt(double radioAltitudeFeet) {
    // Inverts the module's conversion over ground at zero: 3000 feet becomes 3013 / 3.281, about
    // 918.3 metres.
    host.variables().SetDouble(hostvar::kAltitudeMetres, (radioAltitudeFeet + 13.0) / 3.281);
    host.variables().SetDouble(hostvar::kGroundElevation256thsMetre, 0.0);
}

void AdiHost::SetSpeedDeviation(double knots) {
    host.variables().SetDouble(hostvar::kTargetSpeedKnots, 140.0);
    host.variables().SetDouble(hostvar::kAirspeedKnots, 140.0 + knots);
}

bool AdiHost::FlagShown(adi::WarningFlag flag) const {
    // Indexed by WarningFlag, whose order differs from the chain's, where NAV precedes SPD DEV.
    static const adi::AdiElement elements[adi::kWarningFlagCount] = {
        adi::kGlideSlopeFlagElement, adi::kSpeedDeviationFlagElement, adi::kNavFlagElement,
        adi::kRateOfTurnFlagElement};
    return (element(elements[flag]).imageFlags & kImageHidden) == 0;
}

std::vector<std::string> AdiHost::PlayedSince(size_t from) const {
    std::vector<std::string> names;
    const std::vector<PlayedSound> played = PlayedSounds();
    for (size_t i = from; i < played.size(); ++i) names.push_back(played[i].name);
    return names;
}

}  // namespace aditest

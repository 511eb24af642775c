#pragma once
// A loaded ADI module on the panel host, with the aircraft state the tests
// fly it through and the element states they read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adi/AdiDisplay.h"
#include "host/PanelHost.h"
#include "tests/adi/TestEnvironment.h"

namespace aditest {

// The built module of a skin, "Blue" or "Grey".
std::string AdiModulePath(const std::string& skin);

class AdiHost : public ::testing::Test {
protected:
    static constexpr double kFramePeriodSeconds = 1.0 / 18.0;

    // Own shared names, sound fixtures, the recorder, and the loaded module,
    // with every signal present and the aircraft at 3000 feet.
    void SetUp() override;
    void TearDown() override;

    void Start();
    void Kill();
    // Host frames (update, then draw), advancing the frame time.
    void Frames(int count);
    // Frames up to and including the next element update.
    void ToNextEvaluation();

    void FlyAt(double radioAltitudeFeet);
    void SetSpeedDeviation(double knots);

    const host::GaugeInstance& instance() const { return host.gauge(gauge); }
    const frame::ElementNode& element(adi::AdiElement which) const { return *instance().elements.at(which); }
    double Value(adi::AdiElement which, size_t axis = 0) const { return instance().states.at(which).values[axis]; }
    bool DhLightLit() const { return instance().states.at(adi::kDhLightElement).iconState == 1; }
    bool FlagShown(adi::WarningFlag flag) const;
    // The names of the sounds played since `from` (an index into the record).
    std::vector<std::string> PlayedSince(size_t from = 0) const;
    size_t PlayedCount() const { return PlayedSounds().size(); }

    host::PanelHost host;
    host::GaugeId gauge = 0;
    bool recording = false;  // the platform records the sounds
    bool started = false;
    double frameTimeSeconds = 0.0;
};

}  // namespace aditest

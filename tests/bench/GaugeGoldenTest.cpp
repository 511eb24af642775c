// The real gauges drawn by the bench in characteristic states, against
// golden images: the radio stack at load, tuned and transferred, with its
// lamps lit; the ADI level, pitched and banked, in its self-test, with its
// flags down, the DH light lit and the deviation pointers at both ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "bench/render/GaugeRenderer.h"
#include "frame/HostIds.h"
#include "host/PanelHost.h"
#include "host/SimulatorStart.h"
#include "platform/posix/PlatformControl.h"
#include "tests/bench/GoldenImage.h"

using namespace bench;
using namespace frame;
using namespace host;

namespace {

struct GaugeCase {
    const char* golden;
    std::function<void(PanelHost&, GaugeId)> arrange;  // variables and clicks
    int frames;  // frames run after arranging
};

// One gauge in a host of its own, its variables as a quiet aircraft holds them.
class RealGauge : public ::testing::TestWithParam<GaugeCase> {
protected:
    void Fly(const std::string& module) {
        // Sounds load from the gauges folder; no sound card, no message echo.
        std::filesystem::current_path(GAUGES_DIR);
        platform::SetMessageBoxEcho(false);
        platform::SetAudioOutput(platform::AudioOutputKind::None);
        platform::SetSharedMemoryNamespace("bench-golden-" + std::to_string(getpid()) + "-");
        Result<std::unique_ptr<TextRenderer>> opened = TextRenderer::Open(DefaultFontPaths());
        ASSERT_TRUE(opened.ok()) << opened.message();
        font = std::move(opened.value());

        StartAsTheSimulator(host);
        VariableStore& v = host.variables();
        v.SetDouble(hostvar::kAltitudeMetres, 2000 / hostvar::kFeetPerMetre);
        v.SetInt(hostvar::kNavSignal, 1);
        v.SetDouble(hostvar::kGlideSlopeSignal, 1);
        v.SetDouble(hostvar::kAirspeedKnots, 140);
        v.SetDouble(hostvar::kTargetSpeedKnots, 140);

        Result<GaugeId> loaded = host.Load(std::string(GAUGES_DIR) + "/" + module);
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        id = *loaded;
        started = true;
        ASSERT_TRUE(host.Start(id).ok());
        // Past the first element update, so every window and flag is settled.
        RunFrames(6);
        GetParam().arrange(host, id);
        RunFrames(GetParam().frames);
    }
    // Killed, the ADI closes its shared block, and the block goes with it.
    void TearDown() override {
        if (started) {
            EXPECT_TRUE(host.Kill(id).ok());
        }
    }
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) ASSERT_TRUE(host.Frame(id).ok());
    }
    Canvas Picture() {
        const Size size = GaugeSize(host.gauge(id));
        Canvas canvas(size.width, size.height);
        DrawGauge(canvas, 0, 0, host.gauge(id), *font);
        return canvas;
    }

    PanelHost host;
    GaugeId id = 0;
    bool started = false;
    std::unique_ptr<TextRenderer> font;
};

void Click(PanelHost& host, GaugeId id, int32_t x, int32_t y, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(host.Click(id, x, y).hit) << x << ", " << y;
}

void SetAll(PanelHost& host, std::initializer_list<std::pair<uint32_t, double>> values) {
    for (const auto& [variable, value] : values) host.variables().SetDouble(variable, value);
}

using RadioStack = RealGauge;

TEST_P(RadioStack, MatchesGolden) {
    Fly("tan/qv737_Radio.so");
    EXPECT_TRUE(MatchesGolden(Picture(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    Bench, RadioStack,
    ::testing::Values(
        // The simulator's radios at start: LEFT windows green, RIGHT white,
        // levers left, lamps dark, transponder 1200.
        GaugeCase{"radio-at-load", [](PanelHost&, GaugeId) {}, 0},
        // COMM LEFT up 1 MHz; NAV1 RIGHT up 1 MHz and 50 kHz, then the NAV1
        // transfer: NAV1 RIGHT green, its lever right; ADF RIGHT down 100 kHz.
        GaugeCase{"radio-tuned-and-transferred",
                  [](PanelHost& host, GaugeId id) {
                      Click(host, id, 86, 132);
                      Click(host, id, 323, 376);
                      Click(host, id, 373, 376);
                      Click(host, id, 229, 442);
                      Click(host, id, 298, 891);
                  },
                  3},
        // The three ident lamps lit by their variables.
        GaugeCase{"radio-lamps-lit",
                  [](PanelHost& host, GaugeId) { SetAll(host, {{26, 1.0}, {29, 1.0}, {21, 1.0}}); }, 3}),
    GoldenName<GaugeCase>);

using Adi = RealGauge;

TEST_P(Adi, MatchesGolden) {
    Fly("Vrex_Blue_ADI.so");
    EXPECT_TRUE(MatchesGolden(Picture(), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    Bench, Adi,
    ::testing::Values(
        // Level flight, every signal received: no flag, pointers centred.
        GaugeCase{"adi-level", [](PanelHost&, GaugeId) {}, 3},
        // Nose up 10 degrees in a 30 degree bank to the right.
        GaugeCase{"adi-pitched-and-banked",
                  [](PanelHost& host, GaugeId) {
                      SetAll(host, {{hostvar::kPitchDegrees, 10}, {hostvar::kBankDegrees, 30}});
                  },
                  3},
        // The self-test: every flag shown, the sphere at pitch -10 and bank 30.
        GaugeCase{"adi-self-test", [](PanelHost& host, GaugeId id) { Click(host, id, 37, 217); }, 6},
        // No localizer, no glide slope, 60 knots fast: three flags down.
        GaugeCase{"adi-flags-down",
                  [](PanelHost& host, GaugeId) {
                      host.variables().SetInt(hostvar::kNavSignal, 0);
                      SetAll(host, {{hostvar::kGlideSlopeSignal, 0}, {hostvar::kAirspeedKnots, 200}});
                  },
                  6},
        // A click on the DH light holds it lit.
        GaugeCase{"adi-dh-light-lit", [](PanelHost& host, GaugeId id) { Click(host, id, 245, 30); }, 3},
        // Every deviation pointer at the maximum end of its travel, then the minimum.
        GaugeCase{"adi-pointers-at-maximum",
                  [](PanelHost& host, GaugeId) {
                      SetAll(host, {{hostvar::kLocalizerDeviation, 127}, {hostvar::kGlideSlopeDeviation, 120},
                                    {hostvar::kBallPosition, 127}, {hostvar::kTurnRate, 500},
                                    {hostvar::kAirspeedKnots, 190}});
                  },
                  3},
        GaugeCase{"adi-pointers-at-minimum",
                  [](PanelHost& host, GaugeId) {
                      SetAll(host, {{hostvar::kLocalizerDeviation, -127}, {hostvar::kGlideSlopeDeviation, -120},
                                    {hostvar::kBallPosition, -127}, {hostvar::kTurnRate, -500},
                                    {hostvar::kAirspeedKnots, 90}});
                  },
                  3}),
    GoldenName<GaugeCase>);

}  // namespace

// Frames per second of the whole panel, headless: both gauges' update and
// draw and the render of the panel into its canvas, against the limit of a
// plain copy of a canvas of the same size. Prints the two rates and their
// ratio at the end of one run; the target is 200 panel frames per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/render/Panel.h"
#include "bench/simulation/SimulatedAircraft.h"
#include "frame/HostIds.h"
#include "host/SimulatedEvents.h"
#include "platform/posix/PlatformControl.h"

namespace {

constexpr double kTargetFramesPerSecond = 200;

// The panel with both gauges started, as gaugebench flies it.
struct PanelFixture {
    PanelFixture() : panel(host) {
        std::filesystem::current_path(GAUGES_DIR);
        platform::SetMessageBoxEcho(false);
        platform::SetAudioOutput(platform::AudioOutputKind::None);
        platform::SetSharedMemoryNamespace("gaugebench-benchmark-" + std::to_string(getpid()) + "-");
        simulated::SetRadioDefaults(host.variables());
        Result<std::unique_ptr<TextRenderer>> opened = TextRenderer::Open(DefaultFontPaths());
        if (opened) font = std::move(opened.value());
        const Status loaded = panel.LoadAndStart(StandardPanel(GAUGES_DIR, "tan", "blue"));
        if (!loaded) error = loaded.message();
        if (!font) error = opened.message();
        canvas = Canvas(panel.size().width, panel.size().height);
    }
    // Killed, the ADI closes its shared block, and the block goes with it.
    ~PanelFixture() { (void)panel.Kill(); }
    PanelHost host;
    Panel panel;
    std::unique_ptr<TextRenderer> font;
    Canvas canvas;
    std::string error;
};

PanelFixture& Fixture() {
    static PanelFixture fixture;
    return fixture;
}

void BM_PanelFrame(benchmark::State& state) {
    PanelFixture& fixture = Fixture();
    if (!fixture.error.empty()) {
        state.SkipWithError(fixture.error.c_str());
        return;
    }
    uint64_t frame = 0;
    for (auto _ : state) {
        // The aircraft moves on every frame, so the sphere turns and pitches.
        const double t = static_cast<double>(frame++) / 18.0;
        fixture.host.variables().SetDouble(hostvar::kPitchDegrees, 10 * std::sin(t));
        fixture.host.variables().SetDouble(hostvar::kBankDegrees, 40 * std::sin(0.7 * t));
        for (const Panel::Gauge& gauge : fixture.panel.gauges()) {
            if (Status ran = fixture.host.Frame(gauge.id); !ran) {
                state.SkipWithError(ran.message().c_str());
                return;
            }
        }
        fixture.panel.Render(fixture.canvas, *fixture.font);
        benchmark::DoNotOptimize(fixture.canvas.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMillisecond);

void BM_CanvasCopy(benchmark::State& state) {
    PanelFixture& fixture = Fixture();
    const Canvas source(fixture.canvas.width(), fixture.canvas.height(), Rgba{1, 2, 3, 255});
    for (auto _ : state) {
        fixture.canvas.Paste(source, 0, 0);
        benchmark::DoNotOptimize(fixture.canvas.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasCopy)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's rate as it reports it.
class RateReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // Processor time: the rate on one core, whatever else the machine runs.
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            (run.benchmark_name().rfind("BM_PanelFrame", 0) == 0 ? panelPerSecond : copyPerSecond) = 1.0 / seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double panelPerSecond = 0;
    double copyPerSecond = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.panelPerSecond > 0 && reporter.copyPerSecond > 0) {
        std::printf("\nOn one core (processor time):\n");
        std::printf("panel frames per second (update, draw, render): %.0f\n", reporter.panelPerSecond);
        std::printf("plain canvas copies per second (the limit):      %.0f\n", reporter.copyPerSecond);
        std::printf("ratio panel / copy: %.3f; target %.0f panel frames per second: %s\n",
                    reporter.panelPerSecond / reporter.copyPerSecond, kTargetFramesPerSecond,
                    reporter.panelPerSecond >= kTargetFramesPerSecond ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}

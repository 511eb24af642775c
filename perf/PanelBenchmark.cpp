// Frames per second of the whole panel, headless: both gauges' update and
// draw and the render of the panel into its canvas, against the limit of a
// plain copy of a canvas of the same size. Beside it, the render alone: of
// a frame whose ADI elements have just changed (what the panel's kept
// picture leaves to draw), and of every element drawn afresh each frame.
// Prints each rate at the end, from the medians when runs are repeated; the
// target is 1000 panel frames per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/panel/Panel.h"
#include "bench/render/GaugeRenderer.h"
#include "frame/HostIds.h"
#include "host/SimulatedEvents.h"
#include "platform/posix/PlatformControl.h"

using namespace bench;
using namespace frame;

namespace {

constexpr double kTargetFramesPerSecond = 1000;

// The panel with both gauges started, as gaugebench flies it.
struct PanelFixture {
    PanelFixture() : panel(host) {
        std::filesystem::current_path(GAUGES_DIR);
        platform::SetMessageBoxEcho(false);
        platform::SetAudioOutput(platform::AudioOutputKind::None);
        platform::SetSharedMemoryNamespace("gaugebench-benchmark-" + std::to_string(getpid()) + "-");
        host::SetRadioDefaults(host.variables());
        Result<std::unique_ptr<TextRenderer>> opened = TextRenderer::Open(DefaultFontPaths());
        if (opened) font = std::move(opened.value());
        const Status loaded = panel.LoadAndStart(StandardPanel(GAUGES_DIR, "tan", "blue"));
        if (!loaded) error = loaded.message();
        if (!font) error = opened.message();
        canvas = Canvas(panel.size().width, panel.size().height);
    }
    // Killed, the ADI closes its shared block, and the block goes with it.
    ~PanelFixture() { (void)panel.Kill(); }
    host::PanelHost host;
    Panel panel;
    std::unique_ptr<TextRenderer> font;
    Canvas canvas;
    std::string error;
};

PanelFixture& Fixture() {
    static PanelFixture fixture;
    return fixture;
}

// The aircraft moves on every frame, so the sphere turns and pitches.
void Fly(PanelFixture& fixture, uint64_t frame) {
    const double t = static_cast<double>(frame) / 18.0;
    fixture.host.variables().SetDouble(hostvar::kPitchDegrees, 10 * std::sin(t));
    fixture.host.variables().SetDouble(hostvar::kBankDegrees, 40 * std::sin(0.7 * t));
}

// Both gauges' update and draw; the gauges update their elements every third.
bool RunGauges(PanelFixture& fixture, benchmark::State& state) {
    for (const Panel::Gauge& gauge : fixture.panel.gauges()) {
        if (Status ran = fixture.host.Frame(gauge.id); !ran) {
            state.SkipWithError(ran.message().c_str());
            return false;
        }
    }
    return true;
}

// Three gauge frames with a new attitude, untimed, so that the gauges have
// just plotted new elements when the timed render follows.
bool FlyUntimedToNewElements(PanelFixture& fixture, benchmark::State& state, uint64_t& frame) {
    state.PauseTiming();
    for (int i = 0; i < 3; ++i) {
        Fly(fixture, frame++);
        if (!RunGauges(fixture, state)) return false;
    }
    state.ResumeTiming();
    return true;
}

bool Ready(PanelFixture& fixture, benchmark::State& state) {
    if (fixture.error.empty()) return true;
    state.SkipWithError(fixture.error.c_str());
    return false;
}

// One frame as gaugebench flies it: new attitude, update and draw, render.
void BM_PanelFrame(benchmark::State& state) {
    PanelFixture& fixture = Fixture();
    if (!Ready(fixture, state)) return;
    uint64_t frame = 0;
    for (auto _ : state) {
        Fly(fixture, frame++);
        if (!RunGauges(fixture, state)) return;
        fixture.panel.Render(fixture.canvas, *fixture.font);
        benchmark::DoNotOptimize(fixture.canvas.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMillisecond);

// The render alone, of frames whose ADI elements have all just changed:
// three gauge frames with a new attitude run, untimed, before each render.
void BM_PanelRenderChanged(benchmark::State& state) {
    PanelFixture& fixture = Fixture();
    if (!Ready(fixture, state)) return;
    uint64_t frame = 0;
    for (auto _ : state) {
        if (!FlyUntimedToNewElements(fixture, state, frame)) return;
        fixture.panel.Render(fixture.canvas, *fixture.font);
        benchmark::DoNotOptimize(fixture.canvas.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelRenderChanged)->Unit(benchmark::kMillisecond);

// The render alone with nothing kept but the prepared bitmaps: the panel
// colour and every element of both gauges drawn afresh each frame.
void BM_PanelRenderAfresh(benchmark::State& state) {
    PanelFixture& fixture = Fixture();
    if (!Ready(fixture, state)) return;
    std::map<host::GaugeId, GaugeRenderer> renderers;
    uint64_t frame = 0;
    for (auto _ : state) {
        if (!FlyUntimedToNewElements(fixture, state, frame)) return;
        fixture.canvas.Fill(fixture.canvas.bounds(), kPanelColour);
        for (const Panel::Gauge& gauge : fixture.panel.gauges()) {
            renderers[gauge.id].Draw(fixture.canvas, gauge.placement.x, gauge.placement.y,
                                     fixture.host.gauge(gauge.id), *fixture.font);
        }
        benchmark::DoNotOptimize(fixture.canvas.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelRenderAfresh)->Unit(benchmark::kMillisecond);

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

// Keeps each benchmark's rate as it reports it: from the median where runs
// are repeated, else from the one run.
class RateReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate ? run.aggregate_name != "median" : run.repetitions > 1) continue;
            // Processor time: the rate on one core, whatever else the machine runs.
            const double seconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            perSecond[run.run_name.function_name] = 1.0 / seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Rate(const std::string& name) const {
        const auto found = perSecond.find(name);
        return found == perSecond.end() ? 0 : found->second;
    }
    std::map<std::string, double> perSecond;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double panel = reporter.Rate("BM_PanelFrame");
    const double copy = reporter.Rate("BM_CanvasCopy");
    std::printf("\nOn one core (processor time):\n");
    const auto line = [&](const char* what, const char* name) {
        if (reporter.Rate(name) > 0) std::printf("%-58s %.0f\n", what, reporter.Rate(name));
    };
    line("panel frames per second (update, draw, render):", "BM_PanelFrame");
    line("renders per second, ADI elements changed (render alone):", "BM_PanelRenderChanged");
    line("renders per second, every element afresh (render alone):", "BM_PanelRenderAfresh");
    line("plain canvas copies per second (the limit):", "BM_CanvasCopy");
    if (panel > 0 && copy > 0) std::printf("ratio panel / copy: %.3f\n", panel / copy);
    if (panel > 0) {
        std::printf("target %.0f panel frames per second: %s\n", kTargetFramesPerSecond,
                    panel >= kTargetFramesPerSecond ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}

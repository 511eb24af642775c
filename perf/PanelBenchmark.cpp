// Frames per second of the whole panel, headless: both gauges' update and
// draw and the render of the panel into its canvas, against the limit of a
// plain copy of a canvas of the same size; and the same for the panel file
// that draws the radio stack at half size. Beside them, the render alone: of
// a frame whose ADI elements have just changed (what the panel's kept
// picture leaves to draw), and of every element drawn afresh each frame.
// Prints each rate at the end, from the medians when runs are repeated; the
// target is 1000 panel frames per second, for either panel. Last, the text
// model alone: another editor's save merged with the edits of a 60-line
// panel, against its limit (kLongestMergeMs).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/live/EditOverlay.h"
#include "bench/live/PanelEditor.h"
#include "bench/panel/Panel.h"
#include "bench/panel/PanelEdits.h"
#include "bench/panel/PanelLayout.h"
#include "bench/render/GaugeRenderer.h"
#include "flight/text/TextFile.h"
#include "frame/HostIds.h"
#include "host/SimulatorStart.h"
#include "platform/posix/PlatformControl.h"

using namespace bench;
using namespace frame;

namespace {

constexpr double kTargetFramesPerSecond = 1000;

// The panel of a panel file (none: the standard panel) with both gauges
// started, laid out, loaded and furnished as gaugebench flies it.
struct PanelFixture {
    explicit PanelFixture(const std::string& path) : panelPath(path), panel(host) {
        std::filesystem::current_path(GAUGES_DIR);
        platform::SetMessageBoxEcho(false);
        platform::SetAudioOutput(platform::AudioOutputKind::None);
        platform::SetSharedMemoryNamespace("gaugebench-benchmark-" + std::to_string(getpid()) + "-");
        host::StartAsTheSimulator(host);
        Result<std::unique_ptr<TextRenderer>> opened = TextRenderer::Open(DefaultFontPaths());
        if (!opened) {
            error = opened.message();
            return;
        }
        font = std::move(opened.value());
        Result<PanelLayout> layout = LayOutPanel(path, GAUGES_DIR, "tan", "blue");
        if (!layout) {
            error = layout.message();
            return;
        }
        panel.Furnish(*layout);
        if (const Status loaded = panel.LoadAndStart(layout->gauges); !loaded) error = loaded.message();
        canvas = Canvas(panel.size().width, panel.size().height);
    }
    // Killed, the ADI closes its shared block, and the block goes with it.
    ~PanelFixture() { (void)panel.Kill(); }
    std::string panelPath;
    host::PanelHost host;
    Panel panel;
    std::unique_ptr<TextRenderer> font;
    Canvas canvas;
    std::string error;
};

// One panel at a time: a module loaded into two hosts of one process is one
// library with one state, so the panel a benchmark asks for replaces the one
// before, which is killed and unloaded first. main() ends the last one
// before exit, while the platform library's own records of the shared block
// are still there for the ADI's kill to close it.
std::unique_ptr<PanelFixture> currentFixture;

PanelFixture& Fixture(const std::string& panelPath = "") {
    if (!currentFixture || currentFixture->panelPath != panelPath) {
        currentFixture.reset();
        currentFixture = std::make_unique<PanelFixture>(panelPath);
    }
    return *currentFixture;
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
void FlyPanel(benchmark::State& state, PanelFixture& fixture) {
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

// The standard panel, both gauges at their own size.
void BM_PanelFrame(benchmark::State& state) { FlyPanel(state, Fixture()); }
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMillisecond);

// The panel file that draws the radio stack at half size (229 x 612) beside
// the ADI at its own size. The stack's elements change only when it is
// tuned, so its picture is resampled only then, not on every frame.
void BM_PanelFrameHalfSize(benchmark::State& state) { FlyPanel(state, Fixture(HALF_SIZE_PANEL)); }
BENCHMARK(BM_PanelFrameHalfSize)->Unit(benchmark::kMillisecond);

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

// A frame of live's edit mode: the panel flown as above on the example
// aircraft panel (our two gauges among a dozen placeholders), every gauge
// line outlined and labelled over it; at window scale 2 the picture is also
// doubled, as the window's nearest scaling does at a whole scale.
void BM_EditModeFrame(benchmark::State& state) {
    PanelFixture& fixture = Fixture(EXAMPLE_AIRCRAFT_PANEL);
    if (!Ready(fixture, state)) return;
    const PanelView view = PanelView::Of(fixture.panel);
    PanelEditor editor;
    editor.Press(view, view.items.back().area.x + 1, view.items.back().area.y + 1);  // a gauge selected
    const auto scale = static_cast<int32_t>(state.range(0));
    Canvas window(fixture.canvas.width() * scale, fixture.canvas.height() * scale);
    uint64_t frame = 0;
    for (auto _ : state) {
        Fly(fixture, frame++);
        if (!RunGauges(fixture, state)) return;
        fixture.panel.Render(fixture.canvas, *fixture.font);
        DrawEditOverlay(fixture.canvas, *fixture.font, PanelView::Of(fixture.panel), editor.selected());
        if (scale > 1) {
            for (int32_t y = 0; y < window.height(); ++y) {
                const Rgba* source = fixture.canvas.row(y / scale);
                Rgba* target = window.row(y);
                for (int32_t x = 0; x < window.width(); ++x) target[x] = source[x / scale];
            }
        }
        benchmark::DoNotOptimize(window.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EditModeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A panel file of 60 gauge lines (our two gauges, 58 placeholders) over two
// window bitmaps.
std::string SixtyGaugePanelText() {
    std::string text = "[Window Titles]\nWindow00=Main Panel\nWindow01=Radio\n\n[Window00]\nfile=panel_main.bmp\n"
                       "size_mm=1024,384\nposition=0\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 180, 63\n";
    for (int i = 1; i < 59; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "gauge%02d=Stock_Gauge%02d!Needle, %d, %d, 60, 60\n", i, i, 10 + (i % 14) * 70,
                      10 + (i / 14) * 70);
        text += line;
    }
    text += "\n[Window01]\nfile=panel_radio.bmp\nsize_mm=245,628\nposition=2\ngauge00=qv737_Radio!qv737_Radio, 8, 8, "
            "229, 612\n";
    return text;
}

// SixtyGaugePanelText() in a folder of its own beside the example
// aircraft's bitmaps.
std::string SixtyGaugePanel() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("gaugebench-reload-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const char* bitmap : {"panel_main.bmp", "panel_radio.bmp"}) {
        fs::copy_file(fs::path(EXAMPLE_AIRCRAFT_PANEL).parent_path() / bitmap, folder / bitmap,
                      fs::copy_options::overwrite_existing);
    }
    const std::string text = SixtyGaugePanelText();
    const fs::path panel = folder / "panel.cfg";
    std::FILE* file = std::fopen(panel.c_str(), "wb");
    if (file != nullptr) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    return panel.string();
}

// Live reading its panel file again after another editor saved it: the
// 60-line file read and laid out (both bitmaps read), the panel's places
// taken while the gauges keep running, and the first picture of it, whose
// windows and placeholders are drawn anew.
void BM_ReloadSixtyGaugePanel(benchmark::State& state) {
    static const std::string path = SixtyGaugePanel();
    PanelFixture& fixture = Fixture(path);
    if (!Ready(fixture, state)) return;
    for (auto _ : state) {
        Result<PanelLayout> layout = LayOutPanel(path, GAUGES_DIR, "tan", "blue");
        if (!layout) {
            state.SkipWithError(layout.message().c_str());
            return;
        }
        if (Result<Panel::Rearranged> rearranged = fixture.panel.Rearrange(*layout, {}); !rearranged) {
            state.SkipWithError(rearranged.message().c_str());
            return;
        }
        fixture.panel.Render(fixture.canvas, *fixture.font);
        benchmark::DoNotOptimize(fixture.canvas.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReloadSixtyGaugePanel)->Unit(benchmark::kMillisecond);

// One edit in gaugebench live's edit mode on the same panel: the ADI's line
// nudged by a unit in the file's text (written and read again), the panel
// laid out from that text (both bitmaps read) while the gauges keep
// running, the editor's view of it, and the first picture.
void BM_NudgeOnSixtyGaugePanel(benchmark::State& state) {
    static const std::string path = SixtyGaugePanel();
    PanelFixture& fixture = Fixture(path);
    if (!Ready(fixture, state)) return;
    Result<std::string> text = flight::ReadTextFile(path);
    Result<PanelEdits> edits = text ? PanelEdits::Read(*text, path) : Result<PanelEdits>(text.error());
    if (!edits) {
        state.SkipWithError(edits.message().c_str());
        return;
    }
    const GaugeLineRef adi{0, "gauge00"};
    int32_t x = 180;
    for (auto _ : state) {
        x = x == 180 ? 181 : 180;
        Status moved = edits->Move(adi, frame::Point{x, 63});
        Result<PanelLayout> layout = moved ? LayOutPanelFile(edits->panel(), GAUGES_DIR, "tan")
                                           : Result<PanelLayout>(moved.error());
        Result<Panel::Rearranged> rearranged = layout ? fixture.panel.Rearrange(*layout, {})
                                                      : Result<Panel::Rearranged>(layout.error());
        if (!rearranged) {
            state.SkipWithError(rearranged.message().c_str());
            return;
        }
        const PanelView view = PanelView::Of(fixture.panel);
        fixture.panel.Render(fixture.canvas, *fixture.font);
        benchmark::DoNotOptimize(view.items.data());
        benchmark::DoNotOptimize(fixture.canvas.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NudgeOnSixtyGaugePanel)->Unit(benchmark::kMillisecond);

// The main window's gauge lines from `first` to `last` moved right by `offset`.
Status MoveLines(PanelEdits& edits, size_t first, size_t last, int32_t offset) {
    for (size_t i = first; i <= last; ++i) {
        const PanelGaugeLine line = edits.panel().windows.at(0).gauges.at(i);
        if (Status moved = edits.Move({0, line.key}, {line.position.x + offset, line.position.y}); !moved) return moved;
    }
    return Ok();
}

// Another editor's save of the 60-line panel merged with the edits made
// here: 30 lines moved here, 30 others there and one line moved on both
// sides, whose conflict is chosen ours; the merge made, taken, written and
// read again. A merge must take at most kLongestMergeMs.
constexpr double kLongestMergeMs = 20;
void BM_MergeSixtyGaugePanel(benchmark::State& state) {
    const std::string text = SixtyGaugePanelText();
    Result<PanelEdits> ours = PanelEdits::Read(text, "panel.cfg");
    Result<PanelEdits> theirs = PanelEdits::Read(text, "panel.cfg");
    Status edited = ours && theirs ? MoveLines(*ours, 0, 29, 1) : Status(Error{"the panel does not read"});
    if (edited) edited = MoveLines(*theirs, 29, 58, 2);
    if (!edited) {
        state.SkipWithError(edited.message().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        PanelEdits edits = *ours;
        state.ResumeTiming();
        Result<PanelMerge> merge = edits.Merge(theirs->text());
        if (merge && merge->conflicts.size() == 1) merge->conflicts[0].chosen = MergeSide::Ours;
        const Status taken = merge ? edits.TakeMerge(*merge) : Status(merge.error());
        if (!taken || !edits.canUndo()) {
            state.SkipWithError(taken ? "the merge kept no edit" : taken.message().c_str());
            return;
        }
        benchmark::DoNotOptimize(edits.text().data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MergeSixtyGaugePanel)->Unit(benchmark::kMillisecond);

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
    currentFixture.reset();
    const double panel = reporter.Rate("BM_PanelFrame");
    const double halfSize = reporter.Rate("BM_PanelFrameHalfSize");
    const double copy = reporter.Rate("BM_CanvasCopy");
    std::printf("\nOn one core (processor time):\n");
    const auto line = [&](const char* what, const char* name) {
        if (reporter.Rate(name) > 0) std::printf("%-62s %.0f\n", what, reporter.Rate(name));
    };
    line("panel frames per second (update, draw, render):", "BM_PanelFrame");
    line("panel frames per second, radio stack at half size:", "BM_PanelFrameHalfSize");
    line("renders per second, ADI elements changed (render alone):", "BM_PanelRenderChanged");
    line("renders per second, every element afresh (render alone):", "BM_PanelRenderAfresh");
    line("plain canvas copies per second (the limit):", "BM_CanvasCopy");
    line("panel file reloads per second (60 lines, two bitmaps):", "BM_ReloadSixtyGaugePanel");
    if (panel > 0 && copy > 0) std::printf("ratio panel / copy: %.3f\n", panel / copy);
    if (panel > 0 && halfSize > 0) std::printf("ratio half-size panel / panel: %.3f\n", halfSize / panel);
    const auto target = [](const char* what, double rate) {
        if (rate <= 0) return;
        std::printf("target %.0f %s frames per second: %s\n", kTargetFramesPerSecond, what,
                    rate >= kTargetFramesPerSecond ? "met" : "NOT met");
    };
    target("panel", panel);
    target("half-size panel", halfSize);
    if (const double merges = reporter.Rate("BM_MergeSixtyGaugePanel"); merges > 0) {
        std::printf("merge of the 60-line panel: %.2f ms, target at most %.0f ms: %s\n", 1000 / merges, kLongestMergeMs,
                    1000 / merges <= kLongestMergeMs ? "met" : "NOT met");
    }
    benchmark::Shutdown();
    return 0;
}

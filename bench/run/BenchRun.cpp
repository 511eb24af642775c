#include "bench/run/BenchRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "bench/command/StopSignals.h"
#include "bench/output/ContactSheet.h"
#include "bench/output/Downscale.h"
#include "bench/output/GifWriter.h"
#include "bench/output/PngFile.h"
#include "bench/output/PngSequence.h"
#include "bench/panel/Panel.h"
#include "bench/panel/PanelLayout.h"
#include "bench/panel/RunningPanel.h"
#include "bench/run/ProgressLine.h"
#include "bench/run/RunOutputs.h"
#include "flight/Scenario.h"
#include "flight/FrameClock.h"
#include "bench/watch/PanelLog.h"
#include "platform/posix/PlatformControl.h"

namespace bench {

using namespace flight;

using namespace frame;

namespace fs = std::filesystem;

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string FrameFileName(uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    return name;
}

// Whether a periodic output falls due at a frame: once per 1/rate seconds of
// flight, at the first frame of each period.
bool Due(double rate, uint64_t frame, double frameRate) {
    if (rate <= 0) return false;
    if (frame == 0) return true;
    return std::floor(frame * rate / frameRate) > std::floor((frame - 1) * rate / frameRate);
}

// One run: the panel, the aircraft and everything that watches them.
class PanelRun {
public:
    explicit PanelRun(const RunOptions& options)
        : options_(options), outputs_(fs::absolute(options.outputFolder), options.previewRate > 0, options.pngRate > 0) {}

    // Reads the scenario and starts the gauges; writes nothing.
    Status Prepare();
    // Creates the outputs that grow during the flight.
    Status Open();
    // Flies every frame, or up to a stop signal.
    Status Fly();
    // Writes the outputs under their temporary names and then gives them
    // their final ones.
    Status Write();
    bool Written() const { return outputs_.committed(); }
    // The output folder is another run's.
    bool OutputsInUse() const { return outputs_.inUse(); }
    void Report() const;
    // After a stop signal: kills the gauges, removes the unfinished outputs
    // and says so.
    void Stop(int signal);

private:
    Result<PanelLayout> ChosenPanel(const fs::path& gaugesFolder);
    Status Picture(uint64_t frame);

    const RunOptions& options_;
    RunOutputs outputs_;
    std::string scenarioText_;
    std::optional<Scenario> scenario_;
    std::unique_ptr<TextRenderer> text_;
    PanelLog log_;  // its frame is the one flown
    // A run that ends early still kills its gauges.
    std::unique_ptr<RunningPanel> panel_;
    std::optional<ScenarioFlight> flight_;

    Canvas canvas_;
    std::unique_ptr<GifWriter> preview_;
    PngSequence pngs_;
    std::optional<ContactSheet> contactSheet_;

    uint64_t frames_ = 0;
    double flownSeconds_ = 0;  // the time of the last frame flown
    uint64_t pngFrames_ = 0;
    uint64_t previewFrames_ = 0;
    double runSeconds_ = 0;
};

Status PanelRun::Prepare() {
    Result<LoadedScenario> read = LoadScenario(options_.scenarioPath);
    if (!read) return read.error();
    scenarioText_ = std::move(read->text);
    scenario_ = std::move(read->scenario);
    Result<std::unique_ptr<TextRenderer>> font = TextRenderer::Open(DefaultFontPaths());
    if (!font) return font.error();
    text_ = std::move(font.value());

    const fs::path gaugesFolder = fs::absolute(options_.gaugesFolder);
    Result<PanelLayout> layout = ChosenPanel(gaugesFolder);
    if (!layout) return layout.error();

    // The recorder as the sound card.
    const PanelStart start{"gaugebench", gaugesFolder.string(), "gaugebench-", platform::AudioOutputKind::Recorder,
                           options_.frameRate};
    Result<std::unique_ptr<RunningPanel>> panel = StartPanel(start, std::move(*layout), log_);
    if (!panel) return panel.error();
    panel_ = std::move(*panel);
    flight_.emplace(*scenario_, options_.frameRate);
    frames_ = FrameCount(scenario_->durationSeconds, options_.frameRate);
    // A click that no panel could take is a scenario fault, found before
    // flying; one that this panel cannot take is skipped.
    Result<std::string> skipped = panel_->session.AimClicks(*scenario_);
    if (!skipped) return skipped.error();
    if (!skipped->empty()) {
        std::fprintf(stderr, "gaugebench: note: %s: %s\n", scenario_->source.c_str(), skipped->c_str());
    }
    return Ok();
}

// The standard panel, or the one the panel file lays out; the modules --radio
// and --adi name replace the standard panel's.
Result<PanelLayout> PanelRun::ChosenPanel(const fs::path& gaugesFolder) {
    const bool replaced = !options_.radioModule.empty() || !options_.adiModule.empty();
    if (!options_.panelPath.empty() && replaced) {
        return Error{"--radio and --adi replace modules of the standard panel; with --panel the file names the modules"};
    }
    Result<PanelLayout> layout = LayOutPanel(options_.panelPath, gaugesFolder.string(), options_.radioSkin, options_.adiSkin);
    if (!layout) return layout.error();
    for (const std::string& note : layout->notes) std::fprintf(stderr, "gaugebench: note: %s\n", note.c_str());
    if (const std::string skin = RadioSkinNote(options_, *layout); !skin.empty()) {
        std::fprintf(stderr, "gaugebench: note: %s\n", skin.c_str());
    }
    std::vector<GaugePlacement>& placements = layout->gauges;
    if (!options_.radioModule.empty()) placements[0].modulePath = fs::absolute(options_.radioModule).string();
    if (!options_.adiModule.empty()) placements[1].modulePath = fs::absolute(options_.adiModule).string();
    if (const std::optional<RepeatedModule> repeated = FindRepeatedModule(placements)) {
        const GaugePlacement& repeat = placements[repeated->repeat];
        return Error{"the " + placements[repeated->first].label + " and the " + repeat.label +
                     " gauge are one module file, " + repeat.modulePath + "; each needs a module of its own"};
    }
    return layout;
}

Status PanelRun::Open() {
    if (Status created = outputs_.Create(); !created) return created;
    const Size size = panel_->session.panel().size();
    canvas_ = Canvas(size.width, size.height, kPanelColour);
    if (outputs_.preview) {
        Result<std::unique_ptr<GifWriter>> preview = GifWriter::Create(
            outputs_.preview->temporary.string(), size.width / options_.previewScale, size.height / options_.previewScale);
        if (!preview) return preview.error();
        preview_ = std::move(preview.value());
    }
    contactSheet_.emplace(size, kPanelColour, frames_);
    return log_.events.Open(outputs_.log.temporary.string());
}

Status PanelRun::Fly() {
    ProgressLine progress(options_.progress, scenario_->durationSeconds);
    const auto started = std::chrono::steady_clock::now();
    for (uint64_t frame = 0; frame < frames_ && StopSignals::Received() == 0; ++frame) {
        const double seconds = FrameSeconds(frame, options_.frameRate);
        Status flown = panel_->session.Step(*flight_);
        if (flown) flown = log_.events.Flush();
        if (flown) flown = Picture(frame);
        if (!flown) return Error{"at " + Seconds(seconds) + ": " + flown.message()};
        flownSeconds_ = seconds;
        progress.Show(seconds);
    }
    progress.Done();
    if (StopSignals::Received() != 0) return Ok();
    if (Status killed = panel_->session.Kill(); !killed) return killed;
    runSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return Ok();
}

// Draws the panel when a frame, the preview or the contact sheet wants it.
Status PanelRun::Picture(uint64_t frame) {
    const bool png = outputs_.frames && Due(options_.pngRate, frame, options_.frameRate);
    const bool preview = preview_ && Due(options_.previewRate, frame, options_.frameRate);
    if (!png && !preview && !contactSheet_->Wants(frame)) return Ok();
    panel_->session.panel().Render(canvas_, *text_);
    if (png) {
        const fs::path path = outputs_.frames->temporary / FrameFileName(frame);
        if (Status written = pngs_.Write(path.string(), canvas_); !written) return written;
        ++pngFrames_;
    }
    if (preview) {
        // Delays in whole hundredths that add up to the flight's time.
        const auto hundredths = [this](uint64_t n) { return std::llround(100.0 * n / options_.previewRate); };
        const auto delay = static_cast<uint32_t>(hundredths(previewFrames_ + 1) - hundredths(previewFrames_));
        if (Status added = preview_->Add(Downscale(canvas_, options_.previewScale), delay); !added) return added;
        ++previewFrames_;
    }
    contactSheet_->Add(frame, FrameSeconds(frame, options_.frameRate), canvas_, *text_);
    return Ok();
}

Status PanelRun::Write() {
    if (preview_) {
        if (Status finished = preview_->Finish(); !finished) return finished;
    }
    if (Status written =
            log_.sounds->soundtrack().Write(outputs_.soundtrack.temporary.string(), scenario_->durationSeconds);
        !written) {
        return written;
    }
    if (Status closed = log_.events.Close(); !closed) return closed;
    if (Status written = WritePng(outputs_.contactSheet.temporary.string(), contactSheet_->sheet(), PngCompression::Fast);
        !written) {
        return written;
    }
    // Closed before the commit renames it: Windows renames no open file.
    {
        std::ofstream copy(outputs_.scenario.temporary, std::ios::binary);
        if (!(copy << scenarioText_ << std::flush)) {
            return Error{outputs_.scenario.temporary.string() + ": cannot write the scenario flown"};
        }
    }
    // A stop that came while the files were written keeps none of them.
    if (StopSignals::Received() != 0) return Ok();
    return outputs_.Commit();
}

void PanelRun::Report() const {
    std::printf("gaugebench: flew %s of \"%s\" (%llu frames at %g fps) in %.1f s\n",
                Seconds(scenario_->durationSeconds).c_str(), scenario_->source.c_str(),
                static_cast<unsigned long long>(frames_), options_.frameRate, runSeconds_);
    if (outputs_.preview) {
        std::printf("  preview        %s\n", outputs_.preview->final.string().c_str());
    } else {
        std::printf("  preview        none (--preview-rate 0)\n");
    }
    std::printf("  soundtrack     %s (%zu sounds started, %zu of them callouts)\n", outputs_.soundtrack.final.string().c_str(),
                log_.sounds->starts(), log_.events.Count("callout"));
    std::printf("  event log      %s (%zu rows)\n", outputs_.log.final.string().c_str(), log_.events.size());
    std::printf("  contact sheet  %s\n", outputs_.contactSheet.final.string().c_str());
    if (outputs_.frames) {
        std::printf("  frames         %s (%llu PNG)\n", outputs_.frames->final.string().c_str(),
                    static_cast<unsigned long long>(pngFrames_));
    } else {
        std::printf("  frames         none (--png-rate 0)\n");
    }
    if (log_.events.Count("message") > 0) {
        std::printf("  the gauges showed %zu message boxes; see the event log\n", log_.events.Count("message"));
    }
}

void PanelRun::Stop(int signal) {
    if (panel_) (void)panel_->session.Kill();
    outputs_.Discard();
    std::fprintf(stderr,
                 "gaugebench: stopped by %s at %s of %s of flight; kept nothing: the unfinished outputs are removed, "
                 "and %s holds what it held before\n",
                 StopSignals::Name(signal), Seconds(flownSeconds_).c_str(),
                 Seconds(scenario_->durationSeconds).c_str(), outputs_.folder.string().c_str());
}

}  // namespace

int RunBench(const RunOptions& options) {
    const StopSignals stopSignals;
    PanelRun run(options);
    // Nothing is written until the scenario reads well and the gauges start,
    // and nothing under its final name until every output is written.
    Status done = run.Prepare();
    const auto going = [&done] { return done && StopSignals::Received() == 0; };
    if (going()) done = run.Open();
    if (going()) done = run.Fly();
    if (going()) done = run.Write();
    if (!done) {
        std::fprintf(stderr, "gaugebench: %s\n", done.message().c_str());
        return run.OutputsInUse() ? 2 : 1;  // a folder in use is a fault of the command line
    }
    // A stop that came after every output was in place changes nothing.
    if (const int signal = StopSignals::Received(); signal != 0 && !run.Written()) {
        run.Stop(signal);
        return 128 + signal;  // as the shell reports a program the signal ended
    }
    run.Report();
    return 0;
}

}  // namespace bench

/*
 * Runs a panel of gauges against a simulated flight and keeps the event log of both. Start loads
 * the scenario, lays out the panel and starts the gauges; from then on each Step takes the running
 * panel one frame further with the flight. Commands act on the flight and leave a row in the log,
 * while clicks and hovering are answered by the panel at a pixel. Finish ends the gauges and
 * writes the log if a path was given. Remarks for the user go to stderr.
 */
#include "bench/live/LiveSession.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "flight/Scenario.h"
#include "platform/posix/PlatformControl.h"

namespace bench {

using namespace flight;

using namespace frame;

namespace fs = std::filesystem;

namespace {

platform::AudioOutputKind OutputKind(LiveAudio chosen) {
    switch (chosen) {
        case LiveAudio::Sdl: return platform::AudioOutputKind::Sdl;
        case LiveAudio::Recorder: return platform::AudioOutputKind::Recorder;
        case LiveAudio::None: return platform::AudioOutputKind::None;
    }
    // Reached only by a value outside the enum, which gets no sound.
    return platform::AudioOutputKind::None;
}

// The output set, as the log names it.
std::string OutputName(LiveAudio chosen, bool set) {
    switch (chosen) {
        // Sdl is the one choice that can fail to be set, and the log then says what runs in its
        // place.
        case LiveAudio::Sdl: return set ? "sdl" : "none (no SDL2 in this build)";
        case LiveAudio::Recorder: return "recorder";
        case LiveAudio::None: return "none";
    }
    return "";
}

// The one line that tells the user whether the bench is heard, once the
// gauges have loaded their sounds (or failed to, without a device).
std::string SoundOutputLine(LiveAudio chosen, bool set) {
    constexpr const char* kLogged = "the event log still lists every sound";
    switch (chosen) {
        case LiveAudio::Recorder: return "sound is recorded, not played (--audio recorder); " + std::string(kLogged);
        case LiveAudio::None: return "no sound device (--audio none); the bench is silent";
        case LiveAudio::Sdl: break;
    }
    if (!set) return "this build has no SDL2 sound output; the bench is silent";
    const char* driver = SDL_GetCurrentAudioDriver();
    // A driver alone is not enough: with no sound object alive the gauges have nothing to play, so
    // the bench counts as silent.
    if (platform::LiveAudioObjects() == 0 || driver == nullptr) {
        return "no sound device; the bench is silent (" + std::string(kLogged) + ")";
    }
    return std::string("sound plays through SDL (") + driver + ")";
}

// What the gauges' sounds hold of the output once they are loaded: with no
// device to be had, every load fails silently, as DirectSound's would.
std::string AudioState() {
    const char* driver = SDL_GetCurrentAudioDriver();
    // Reads like "driver alsa, 3 sound objects", or just "0 sound objects" when SDL has no audio
    // driver open.
    return (driver != nullptr ? std::string("driver ") + driver + ", " : std::string()) +
           std::to_string(platform::LiveAudioObjects()) + " sound objects";
}

}  // namespace

// Leaves panel_ unset; Start fills it before it hands the session out.
LiveSession::LiveSession(const LiveOptions& options, Scenario scenario)
    : options_(options), flight_(std::move(scenario), options.frameRate) {}

Result<std::unique_ptr<LiveSession>> LiveSession::Start(const LiveOptions& options, const PanelFile* panelFile) {
    Result<LoadedScenario> scenario = LoadScenario(options.scenarioPath);
    if (!scenario) return scenario.error();

    // Paths are made absolute while the current folder is still the user's, since the session
    // works in the gauges folder: `--log out.csv` lands where the command was typed.
    LiveOptions resolved = options;
    const fs::path gaugesFolder = fs::absolute(options.gaugesFolder);
    if (!resolved.logPath.empty()) resolved.logPath = fs::absolute(resolved.logPath).string();
    resolved.screenshotFolder = fs::absolute(resolved.screenshotFolder).string();
    resolved.gaugesFolder = gaugesFolder.string();
    if (!resolved.panelPath.empty()) resolved.panelPath = fs::absolute(resolved.panelPath).string();
    // Without a panel file the empty path asks for the standard panel; the adiSkin option has a
    // say only there.
    Result<PanelLayout> layout = panelFile != nullptr
                                     ? LayOutPanelFile(*panelFile, gaugesFolder.string(), options.radioSkin)
                                     : LayOutPanel("", gaugesFolder.string(), options.radioSkin, options.adiSkin);
    if (!layout) return layout.error();
    // Copied, because the layout itself is moved into StartPanel below.
    const std::vector<std::string> notes = layout->notes;
    if (const std::string skin = RadioSkinNote(options, *layout); !skin.empty()) {
        std::fprintf(stderr, "gaugebench live: note: %s\n", skin.c_str());
    }

    // Built before the panel starts, because StartPanel is given its log_, and on the heap, so
    // that the log's address stays the same when the pointer is returned.
    std::unique_ptr<LiveSession> session(new LiveSession(resolved, std::move(scenario->scenario)));
    LiveSession& live = *session;
    live.PrintNotes(notes);
    const PanelStart start{"gaugebench live", gaugesFolder.string(), "gaugebench-live-", OutputKind(options.audio),
                           options.frameRate};
    Result<std::unique_ptr<RunningPanel>> panel = StartPanel(start, std::move(*layout), live.log_);
    if (!panel) return panel.error();
    live.panel_ = std::move(*panel);
    const bool outputSet = live.panel_->outputSet;
    // Noted only after the gauges have started, when their sounds are loaded and can be counted.
    live.Note("audio", OutputName(options.audio, outputSet), AudioState());
    live.soundOutput_ = SoundOutputLine(options.audio, outputSet);
    if (options.flyScenario) {
        // Takes the same way as the command given later by hand, so the gauges are restarted and
        // the clicks aimed here too.
        if (Status flying = live.Command(LiveCommand::StartScenario); !flying) return flying.error();
    }
    return session;
}

Status LiveSession::Step() { return panel_->session.Step(flight_); }

host::ClickResult LiveSession::Click(int32_t x, int32_t y, uint32_t action) { return panel_->session.Click(x, y, action); }

// Lays the changed file out in the running session, with the gauges folder and radio skin it was
// started with. A file that cannot be laid out returns before Relayout, so the panel on show is
// left alone.
Status LiveSession::LayOut(const PanelFile& file) {
    Result<PanelLayout> layout = LayOutPanelFile(file, options_.gaugesFolder, options_.radioSkin);
    if (!layout) return layout.error();
    const std::vector<std::string> notes = layout->notes;
    const Status laidOut = panel_->session.Relayout(std::move(*layout));
    // Printed before the result is returned, so that the notes appear even if the new layout was
    // refused.
    PrintNotes(notes);
    return laidOut;
}

void LiveSession::PrintNotes(const std::vector<std::string>& notes) {
    // Compares whole lists, so that laying out again after each edit does not repeat itself: {a}
    // after {a} prints nothing, {a, b} after {a} prints both. An empty list prints nothing but is
    // remembered, so {a} after it is printed again.
    if (notes == notes_) return;
    for (const std::string& note : notes) std::fprintf(stderr, "gaugebench live: note: %s\n", note.c_str());
    notes_ = notes;
}

Status LiveSession::Command(LiveCommand command) {
    switch (command) {
        // Restarts the gauges, aims the clicks and only then starts the flight; if either of the
        // first two fails, the flight is not started.
        case LiveCommand::StartScenario: {
            // The scenario's clicks are aimed as a headless run aims them,
            // only when it is played: the panel flies by hand without it.
            if (Status restarted = panel_->session.Restart(); !restarted) {
                return Error{"cannot start the gauges again: " + restarted.message()};
            }
            Result<std::string> skipped = panel_->session.AimClicks(flight_.scenario());
            if (!skipped) return skipped.error();
            // Clicks that could not be aimed are no failure: the scenario is flown without them,
            // and both the terminal and the log say so.
            if (!skipped->empty()) {
                std::fprintf(stderr, "gaugebench live: note: %s: %s\n", flight_.scenario().source.c_str(),
                             skipped->c_str());
                Note("scenario", "clicks skipped", *skipped);
            }
            flight_.StartScenario();
            Note("flight", "scenario", flight_.scenario().source);
            break;
        }
        case LiveCommand::Pause:
            flight_.TogglePause();
            // Asked after the toggle, so the row names the new state.
            Note("flight", flight_.paused() ? "paused" : "resumed", "");
            break;
        default:
            if (!IsFlightCommand(command)) break;
            // Asked before Steer, because the row is about whether the scenario was flying when
            // the command came.
            if (flight_.flyingScenario()) Note("flight", "taken over", "");
            flight_.Steer(command);
            break;
    }
    return Ok();
}

void LiveSession::Note(const std::string& kind, const std::string& what, const std::string& detail) {
    // The row carries the log's own clock and frame, which places it among the other events of
    // that moment.
    log_.events.Add(LogRow{log_.clockSeconds, log_.frame, "panel", kind, what, detail});
}

// Answers in three steps: a gauge under the pixel gives its mouse area's cursor and help, a
// placeholder gives its name and line, and bare panel gives an empty Hover.
LiveSession::Hover LiveSession::HoverAt(int32_t x, int32_t y) const {
    const std::optional<flight::GaugeHit> hit = panel_->session.panel().GaugeAt(x, y);
    if (!hit) {
        // A gauge the bench lacks: its line's name and number.
        const std::optional<Placeholder> placeholder = panel_->session.panel().PlaceholderAt(x, y);
        if (!placeholder) return Hover{};
        const std::string slip = placeholder->meant.empty() ? "" : "; did you mean " + placeholder->meant + "?";
        return Hover{CursorShape::Arrow, placeholder->name + ", line " + std::to_string(placeholder->line) +
                                             ": not in the gauges folder" + slip};
    }
    // The hit holds an index into the panel's gauges and a point within the gauge, while the host
    // goes by id.
    const host::GaugeId id = panel_->session.panel().gauges()[hit->gauge].id;
    const host::MouseNode* area = panel_->session.host().AreaAt(id, hit->x, hit->y);
    const std::optional<host::MouseTree>& tree = panel_->session.host().gauge(id).mouse;
    // Between the areas of a gauge, area is null: CursorFor still chooses a cursor, and the help
    // text stays empty.
    return Hover{CursorFor(area), area != nullptr && tree ? HelpText(HelpIdOf(*tree, area)) : ""};
}

Status LiveSession::Finish() {
    // The gauges are ended before the log is written, so that rows added while they close are in
    // the file. The log is written even if ending them failed; should both fail, the error of the
    // writing is returned.
    const Status killed = panel_->session.Kill();
    if (!options_.logPath.empty()) {
        if (Status written = log_.events.Write(options_.logPath); !written) return written;
    }
    return killed;
}

}  // namespace bench

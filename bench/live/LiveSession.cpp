#include "bench/live/LiveSession.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "bench/panel/FileReplace.h"
#include "bench/panel/GaugesFolder.h"
#include "flight/Scenario.h"
#include "flight/text/LowerCase.h"
#include "flight/text/TextFile.h"
#include "host/SoundCatalogue.h"
#include "platform/posix/PlatformControl.h"

namespace bench {

using namespace flight;

using namespace frame;

namespace fs = std::filesystem;

namespace {

// Sets the output the options choose; false when that is SDL's and this
// build has none, which leaves the bench silent.
bool SetSoundOutput(LiveAudio chosen) {
    switch (chosen) {
        case LiveAudio::Sdl:
            if (platform::SetAudioOutput(platform::AudioOutputKind::Sdl)) return true;
            platform::SetAudioOutput(platform::AudioOutputKind::None);
            return false;
        case LiveAudio::Recorder: platform::SetAudioOutput(platform::AudioOutputKind::Recorder); return true;
        case LiveAudio::None: platform::SetAudioOutput(platform::AudioOutputKind::None); return true;
    }
    return true;
}

// The output set, as the log names it.
std::string OutputName(LiveAudio chosen, bool set) {
    switch (chosen) {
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
    if (platform::LiveAudioObjects() == 0 || driver == nullptr) {
        return "no sound device; the bench is silent (" + std::string(kLogged) + ")";
    }
    return std::string("sound plays through SDL (") + driver + ")";
}

// What the gauges' sounds hold of the output once they are loaded: with no
// device to be had, every load fails silently, as DirectSound's would.
std::string AudioState() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return (driver != nullptr ? std::string("driver ") + driver + ", " : std::string()) +
           std::to_string(platform::LiveAudioObjects()) + " sound objects";
}

// What changes when another editor saves the panel file or one of the
// window bitmaps it names: the name, size and time of each, or that it is
// missing. Other files beside them (a log, a screenshot) are no part of it.
std::string PanelStamp(const PanelFile& file) {
    const fs::path folder = fs::path(file.source).parent_path();
    std::vector<fs::path> paths{file.source};
    for (const PanelWindow& window : file.windows) {
        if (window.background.empty()) continue;
        paths.push_back(FindFileInAnyCase(folder, window.background).value_or(folder / window.background));
    }
    std::string stamp;
    for (const fs::path& path : paths) {
        std::error_code error;
        const auto size = fs::file_size(path, error);
        const auto time = fs::last_write_time(path, error).time_since_epoch().count();
        stamp += path.filename().string() + ":" + (error ? "missing" : std::to_string(size) + ":" + std::to_string(time)) + "\n";
    }
    return stamp;
}

// The panel file's bytes, read to be laid out and edited.
Result<PanelEdits> ReadPanelEdits(const std::string& path) {
    Result<std::string> text = ReadTextFile(path);
    if (!text) return text.error();
    return PanelEdits::Read(std::move(*text), path);
}

}  // namespace

LiveSession::LiveSession(const LiveOptions& options, Scenario scenario)
    : options_(options), flight_(std::move(scenario), options.frameRate) {}

Result<std::unique_ptr<LiveSession>> LiveSession::Start(const LiveOptions& options) {
    Result<LoadedScenario> scenario = LoadScenario(options.scenarioPath);
    if (!scenario) return scenario.error();

    LiveOptions resolved = options;
    const fs::path gaugesFolder = fs::absolute(options.gaugesFolder);
    if (!resolved.logPath.empty()) resolved.logPath = fs::absolute(resolved.logPath).string();
    resolved.screenshotFolder = fs::absolute(resolved.screenshotFolder).string();
    resolved.gaugesFolder = gaugesFolder.string();
    if (!resolved.panelPath.empty()) resolved.panelPath = fs::absolute(resolved.panelPath).string();
    std::optional<PanelEdits> edits;
    if (!resolved.panelPath.empty()) {
        Result<PanelEdits> read = ReadPanelEdits(resolved.panelPath);
        if (!read) return read.error();
        edits.emplace(std::move(*read));
    }
    Result<PanelLayout> layout = edits ? LayOutPanelFile(edits->panel(), gaugesFolder.string(), options.radioSkin)
                                       : LayOutPanel("", gaugesFolder.string(), options.radioSkin, options.adiSkin);
    if (!layout) return layout.error();
    for (const std::string& note : layout->notes) std::fprintf(stderr, "gaugebench live: note: %s\n", note.c_str());
    if (const std::string skin = RadioSkinNote(options, *layout); !skin.empty()) {
        std::fprintf(stderr, "gaugebench live: note: %s\n", skin.c_str());
    }
    if (Status working = WorkInGaugesFolder(gaugesFolder.string()); !working) return working.error();

    std::unique_ptr<LiveSession> session(new LiveSession(resolved, std::move(scenario->scenario)));
    LiveSession& live = *session;
    const bool outputSet = SetSoundOutput(options.audio);
    // Whichever output plays, the log lists the sounds started.
    live.log_.sounds.emplace(host::SoundCatalogue::FromFolder((gaugesFolder / "Sound").string()));

    live.platform_.emplace("gaugebench-live-", live.log_);
    live.gauges_.emplace(std::move(*layout), live.log_, options.frameRate);
    if (Status started = live.gauges_->Start(); !started) return started.error();
    if (edits) {
        live.panelStamp_ = PanelStamp(edits->panel());
        live.fileEdits_.emplace(std::move(*edits));
        live.editor_.emplace(PanelEditor::Of(live.gauges_->panel(), live.editTargets_));
    }
    if (const std::string past = live.gauges_->panel().PastTheirWindowsNote(); !past.empty()) {
        std::fprintf(stderr, "gaugebench live: note: %s\n", past.c_str());
    }
    live.Note("audio", OutputName(options.audio, outputSet), AudioState());
    live.soundOutput_ = SoundOutputLine(options.audio, outputSet);
    if (options.flyScenario) {
        if (Status flying = live.Command(LiveCommand::StartScenario); !flying) return flying.error();
    }
    return session;
}

Status LiveSession::Step() { return gauges_->Step(flight_); }

host::ClickResult LiveSession::Click(int32_t x, int32_t y, uint32_t action) { return gauges_->Click(x, y, action); }

bool LiveSession::PanelChangedOnDisk() const {
    return fileEdits_ && PanelStamp(fileEdits_->panel()) != panelStamp_;
}

Status LiveSession::ReloadPanel() {
    if (options_.panelPath.empty()) return Error{"there is no panel file to read again: start with --panel FILE"};
    // A file that does not read is not read again until it changes once more.
    panelStamp_ = PanelStamp(fileEdits_->panel());
    Result<PanelEdits> edits = ReadPanelEdits(options_.panelPath);
    if (!edits) return edits.error();
    if (Status laidOut = LayOutFrom(*edits, std::nullopt); !laidOut) return laidOut;
    panelStamp_ = PanelStamp(edits->panel());
    for (const std::string& note : gauges_->layout().notes) std::fprintf(stderr, "gaugebench live: note: %s\n", note.c_str());
    fileEdits_.emplace(std::move(*edits));
    Note("panel", "read again", options_.panelPath);
    return Ok();
}

Status LiveSession::LayOutFrom(const PanelEdits& edits, std::optional<int> line) {
    Result<PanelLayout> layout = LayOutPanelFile(edits.panel(), options_.gaugesFolder, options_.radioSkin);
    if (!layout) return layout.error();
    const Status laidOut = gauges_->Relayout(std::move(*layout));
    // Also after a gauge that faulted at its start: the editor shows the
    // panel as it is.
    editor_.emplace(PanelEditor::Of(gauges_->panel(), editTargets_));
    editor_->Select(line);
    return laidOut;
}

Status LiveSession::ToggleEditing() {
    if (!fileEdits_) return Error{"edit mode edits a panel file: start with --panel FILE"};
    editing_ = !editing_;
    Note("edit", editing_ ? "entered" : "left", "");
    return Ok();
}

std::optional<int> LiveSession::SelectedLine() const {
    if (!editor_->selected()) return std::nullopt;
    return editor_->items()[*editor_->selected()].line;
}

void LiveSession::Place(size_t item) {
    const EditTarget& target = editTargets_[item];
    const PixelRect& area = editor_->items()[item].area;
    if (target.gauge) {
        gauges_->PlaceGauge(target.index, area);
    } else {
        gauges_->PlacePlaceholder(target.index, area);
    }
}

Status LiveSession::Edited(Result<GaugeLineRef> line, const char* what) {
    if (!line) {
        // A drag the text refused goes back to where it began.
        (void)LayOutFrom(*fileEdits_, SelectedLine());
        return line.error();
    }
    if (Status laidOut = LayOutFrom(*fileEdits_, fileEdits_->LineOf(*line)); !laidOut) {
        // The panel cannot fly as edited (a module that does not load, none
        // of our gauges left): it is laid out as before the edit.
        (void)fileEdits_->Discard();
        (void)LayOutFrom(*fileEdits_, fileEdits_->LineOf(*line));
        return laidOut;
    }
    std::string detail = "[" + fileEdits_->panel().windows.at(line->window).section + "] " + line->key + ", out of the file";
    if (editor_->selected()) detail = PanelEditor::Label(editor_->items()[*editor_->selected()]);
    Note("edit", what, detail);
    return Ok();
}

Status LiveSession::TakeItemEdit(const std::optional<ItemEdit>& edit, const char* what) {
    if (!edit) return Ok();
    const EditItem& item = editor_->items()[edit->item];
    const std::optional<GaugeLineRef> line = fileEdits_->LineAt(item.line);
    if (!line) return Edited(Error{options_.panelPath + ":" + std::to_string(item.line) + ": no gauge line"}, what);
    const Status taken = edit->resized() ? fileEdits_->Resize(*line, frame::Size{edit->after.width, edit->after.height})
                                         : fileEdits_->Move(*line, frame::Point{edit->after.x - item.window.x,
                                                                                edit->after.y - item.window.y});
    return Edited(taken ? Result<GaugeLineRef>(*line) : Result<GaugeLineRef>(taken.error()),
                  edit->resized() ? "resized" : what);
}

void LiveSession::EditPress(int32_t x, int32_t y) { editor_->Press(x, y); }

void LiveSession::EditDragTo(int32_t x, int32_t y, bool keepAspect) {
    if (const std::optional<size_t> item = editor_->DragTo(x, y, keepAspect)) Place(*item);
}

Status LiveSession::EditRelease() { return TakeItemEdit(editor_->Release(), "dragged"); }

Status LiveSession::EditNudge(int32_t dx, int32_t dy) { return TakeItemEdit(editor_->Nudge(dx, dy), "nudged"); }

Status LiveSession::EditUndo() { return Edited(fileEdits_->Undo(), "undone"); }

Status LiveSession::EditRedo() { return Edited(fileEdits_->Redo(), "redone"); }

std::vector<std::string> LiveSession::AddableModules() const {
    std::vector<std::string> addable;
    if (!fileEdits_) return addable;
    const auto placed = [&](const std::string& module) {
        for (const PanelWindow& window : fileEdits_->panel().windows) {
            for (const PanelGaugeLine& line : window.gauges) {
                if (SameInAnyCase(line.module, module)) return true;
            }
        }
        return false;
    };
    for (const std::string& module : ModuleNames(options_.gaugesFolder, options_.radioSkin)) {
        // Our own names are known also where the folder lacks their files.
        if (!placed(module) && FindModule(options_.gaugesFolder, options_.radioSkin, module)) addable.push_back(module);
    }
    return addable;
}

Status LiveSession::EditAdd(const std::string& module, int32_t x, int32_t y) {
    const std::optional<WindowPoint> at = editor_->WindowAt(x, y);
    if (!at) return Error{"a gauge is added in the window under the pointer, and the pointer is on no window"};
    return Edited(fileEdits_->Add(at->window, NewGaugeLine{module, "", frame::Point{at->x, at->y}, std::nullopt}), "added");
}

Status LiveSession::EditRemove() {
    const std::optional<int> selected = SelectedLine();
    if (!selected) return Error{"Delete removes the selected gauge's line: select one first"};
    const std::optional<GaugeLineRef> line = fileEdits_->LineAt(*selected);
    if (!line) return Error{options_.panelPath + ":" + std::to_string(*selected) + ": no gauge line"};
    const Status removed = fileEdits_->Remove(*line);
    return Edited(removed ? Result<GaugeLineRef>(*line) : Result<GaugeLineRef>(removed.error()), "removed");
}

Result<std::string> LiveSession::SaveEdits() {
    if (!fileEdits_) return Error{"there is no panel file to save: start with --panel FILE"};
    const SaveOutcome saved = ReplaceTextFile(options_.panelPath, fileEdits_->asRead(), fileEdits_->text());
    Note("edit", "save", saved.message);
    if (saved.kind != SaveOutcome::Kind::Saved) return Error{saved.message};
    fileEdits_->Saved();
    // Our own save is no other editor's: the panel is not read again for it.
    panelStamp_ = PanelStamp(fileEdits_->panel());
    return saved.message;
}

Status LiveSession::Command(LiveCommand command) {
    switch (command) {
        case LiveCommand::StartScenario: {
            // The scenario's clicks are aimed as a headless run aims them,
            // only when it is played: the panel flies by hand without it.
            if (Status restarted = gauges_->Restart(); !restarted) {
                return Error{"cannot start the gauges again: " + restarted.message()};
            }
            Result<std::string> skipped = gauges_->AimClicks(flight_.scenario());
            if (!skipped) return skipped.error();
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
            Note("flight", flight_.paused() ? "paused" : "resumed", "");
            break;
        default:
            if (!IsFlightCommand(command)) break;
            if (flight_.flyingScenario()) Note("flight", "taken over", "");
            flight_.Steer(command);
            break;
    }
    return Ok();
}

void LiveSession::Note(const std::string& kind, const std::string& what, const std::string& detail) {
    log_.events.Add(LogRow{log_.clockSeconds, log_.frame, "panel", kind, what, detail});
}

LiveSession::Hover LiveSession::HoverAt(int32_t x, int32_t y) const {
    const std::optional<flight::GaugeHit> hit = gauges_->panel().GaugeAt(x, y);
    if (!hit) {
        // A gauge the bench lacks: its line's name and number.
        const std::optional<Placeholder> placeholder = gauges_->panel().PlaceholderAt(x, y);
        if (!placeholder) return Hover{};
        return Hover{CursorShape::Arrow, placeholder->name + ", line " + std::to_string(placeholder->line) +
                                             ": not in the gauges folder"};
    }
    const host::GaugeId id = gauges_->panel().gauges()[hit->gauge].id;
    const host::MouseNode* area = gauges_->host().AreaAt(id, hit->x, hit->y);
    const std::optional<host::MouseTree>& tree = gauges_->host().gauge(id).mouse;
    return Hover{CursorFor(area), area != nullptr && tree ? HelpText(HelpIdOf(*tree, area)) : ""};
}

Status LiveSession::Finish() {
    const Status killed = gauges_->Kill();
    if (!options_.logPath.empty()) {
        if (Status written = log_.events.Write(options_.logPath); !written) return written;
    }
    return killed;
}

}  // namespace bench

#include "bench/live/LiveSession.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "bench/run/FirstPlot.h"
#include "bench/run/PanelSetup.h"
#include "bench/run/ScenarioClicks.h"
#include "bench/simulation/Scenario.h"
#include "frame/HostWindow.h"
#include "host/SimulatedEvents.h"
#include "platform/posix/PlatformControl.h"

namespace fs = std::filesystem;

namespace {

// The windows the gauges' sound calls receive: the active window for the
// radio stack, the simulator's main window for the ADI.
int mainWindow;

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// The real sound card when it can be had; the log names the choice.
std::string ChooseSdlOutput() {
    if (platform::SetAudioOutput(platform::AudioOutputKind::Sdl)) return "sdl";
    platform::SetAudioOutput(platform::AudioOutputKind::None);
    return "none (no SDL2 in this build)";
}

// The one line that tells the user whether the bench is heard, once the
// gauges have loaded their sounds (or failed to, without a device).
std::string SoundOutputLine(LiveAudio chosen, const std::string& output) {
    constexpr const char* kLogged = "the event log still lists every sound";
    switch (chosen) {
        case LiveAudio::Recorder: return "sound is recorded, not played (--audio recorder); " + std::string(kLogged);
        case LiveAudio::None: return "no sound device (--audio none); the bench is silent";
        case LiveAudio::Sdl: break;
    }
    if (output != "sdl") return "this build has no SDL2 sound output; the bench is silent";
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

}  // namespace

LiveSession::LiveSession(const LiveOptions& options, Scenario scenario)
    : options_(options), flight_(std::move(scenario)) {}

// A session that ends early still kills its gauges, so that the ADI closes
// its shared block; then the hook that refers to this session goes.
LiveSession::~LiveSession() {
    if (gauges_) (void)gauges_->panel.Kill();
    platform::SetMessageBoxHook(nullptr);
}

Result<std::unique_ptr<LiveSession>> LiveSession::Start(const LiveOptions& options) {
    Result<LoadedScenario> scenario = LoadScenario(options.scenarioPath);
    if (!scenario) return scenario.error();

    LiveOptions resolved = options;
    const fs::path gaugesFolder = fs::absolute(options.gaugesFolder);
    if (!resolved.logPath.empty()) resolved.logPath = fs::absolute(resolved.logPath).string();
    resolved.screenshotFolder = fs::absolute(resolved.screenshotFolder).string();
    Result<PanelSetup> panel = SetUpPanel(options.panelPath, gaugesFolder.string(), options.radioSkin, options.adiSkin);
    if (!panel) return panel.error();
    if (!panel->note.empty()) std::fprintf(stderr, "gaugebench live: note: %s\n", panel->note.c_str());
    if (Status working = WorkInGaugesFolder(gaugesFolder.string()); !working) return working.error();

    std::unique_ptr<LiveSession> session(new LiveSession(resolved, std::move(scenario->scenario)));
    LiveSession& live = *session;
    std::string audio = "recorder";
    switch (options.audio) {
        case LiveAudio::Sdl: audio = ChooseSdlOutput(); break;
        case LiveAudio::Recorder: platform::SetAudioOutput(platform::AudioOutputKind::Recorder); break;
        case LiveAudio::None:
            platform::SetAudioOutput(platform::AudioOutputKind::None);
            audio = "none";
            break;
    }
    // Whichever output plays, the log lists the sounds started.
    live.sounds_.emplace(SoundCatalogue::FromFolder((gaugesFolder / "Sound").string()));

    platform::SetSharedMemoryNamespace("gaugebench-live-" + std::to_string(getpid()) + "-");
    platform::RegisterWindowClass(kHostMainWindowClass, &mainWindow);
    platform::SetActiveWindow(&mainWindow);
    platform::SetMessageBoxHook([&live](platform::WindowHandle, const std::string& message, const std::string& caption,
                                        uint32_t) {
        live.log_.Add(LogRow{live.clockSeconds_, live.frame_, live.calling_, "message", caption, message});
        return 1;
    });
    live.setup_ = std::move(*panel);
    if (Status started = live.StartGauges(); !started) return started.error();
    // The scenario's clicks must land on this panel's gauges, as a headless run's must.
    Result<std::vector<Point>> placed = PlaceClicks(live.flight_.scenario(), live.gauges_->panel);
    if (!placed) return placed.error();
    live.Note("audio", audio, AudioState());
    live.soundOutput_ = SoundOutputLine(options.audio, audio);
    if (options.flyScenario) {
        if (Status flying = live.Command(LiveCommand::StartScenario); !flying) return flying.error();
    }
    return session;
}

Status LiveSession::StartGauges() {
    gauges_ = std::make_unique<Gauges>();
    PanelHost& host = gauges_->host;
    Panel& panel = gauges_->panel;
    simulated::SetRadioDefaults(host.variables());
    host.SetEventHook([this](uint32_t id, uint32_t parameter) {
        simulated::ApplyEvent(gauges_->host.variables(), id, parameter);
        log_.Add(LogRow{clockSeconds_, frame_, calling_, "event", Hex(id), "parameter " + Hex(parameter)});
    });
    panel.Reserve(setup_.windows);
    if (Status loaded = panel.Load(setup_.gauges); !loaded) return loaded;
    for (size_t i = 0; i < panel.gauges().size(); ++i) {
        calling_ = panel.gauges()[i].placement.label;
        if (Status started = panel.Start(i); !started) return started;
        gauges_->watchers.emplace_back(calling_, host.gauge(panel.gauges()[i].id));
        LookAtSounds();
    }
    gaugesFresh_ = true;
    return Ok();
}

// The simulator starts a new flight with its gauges killed and started; the
// bench goes further and loads the modules anew, since a module keeps its
// own state (the radio's active sides and tuned frequencies) from load to
// unload, and a replay must meet the gauges as the scenario's start does.
Status LiveSession::RestartGauges() {
    if (gaugesFresh_) return Ok();
    const Status killed = KillGauges();
    gauges_.reset();
    const Status started = StartGauges();
    return !killed ? killed : started;
}

Status LiveSession::KillGauges() {
    return gauges_->panel.Kill([this](const Panel::Gauge& gauge) {
        calling_ = gauge.placement.label;
        LookAtSounds();
    });
}

void LiveSession::LookAtSounds() { sounds_->Look(calling_, frame_, log_); }

Status LiveSession::Step() {
    platform::SetAudioClock(clockSeconds_);
    Result<LiveFlight::Frame> flown = flight_.Advance(gauges_->host.variables(), 1.0 / options_.frameRate);
    if (!flown) return flown.error();
    PanelHost& host = gauges_->host;
    const Panel& panel = gauges_->panel;
    for (const ScenarioClick& click : flown->clicks) {
        // Each was placed when the session started.
        Result<Point> pixel = ClickPixel(click, flight_.scenario().source, panel);
        if (pixel) Click(pixel->x, pixel->y, kMouseLeftClick);
    }
    if (flown->publishedDecisionHeightFeet) {
        Note("decision-height", "published", std::to_string(*flown->publishedDecisionHeightFeet) + " ft");
    }
    const auto round = [&]() -> Status {
        for (size_t i = 0; i < panel.gauges().size(); ++i) {
            const Panel::Gauge& gauge = panel.gauges()[i];
            calling_ = gauge.placement.label;
            if (Status ran = host.Frame(gauge.id); !ran) return ran;
            gauges_->watchers[i].Look(clockSeconds_, frame_, log_);
            LookAtSounds();
        }
        return Ok();
    };
    // The window's first picture of freshly started gauges shows them plotted.
    if (Status ran = gaugesFresh_ ? RunUntilEveryGaugePlotted(panel, host, round) : round(); !ran) return ran;
    gaugesFresh_ = false;
    ++frame_;
    clockSeconds_ = frame_ / options_.frameRate;
    return Ok();
}

ClickResult LiveSession::Click(int32_t x, int32_t y, uint32_t action) {
    const std::optional<Panel::Hit> hit = gauges_->panel.GaugeAt(x, y);
    if (!hit) return ClickResult{};
    const Panel::Gauge& gauge = gauges_->panel.gauges()[hit->gauge];
    calling_ = gauge.placement.label;
    const ClickResult result = gauges_->host.Click(gauge.id, hit->x, hit->y, action);
    if (result.hit) {
        log_.Add(LogRow{clockSeconds_, frame_, calling_, action == kMouseLeftClick ? "click" : "repeat",
                        std::to_string(x) + "," + std::to_string(y),
                        result.calledHandler ? "handler returned " + std::to_string(result.handlerResult)
                                             : "area event " + Hex(result.area->eventId)});
    }
    LookAtSounds();
    return result;
}

Status LiveSession::Command(LiveCommand command) {
    switch (command) {
        case LiveCommand::StartScenario:
            if (Status restarted = RestartGauges(); !restarted) {
                return Error{"cannot start the gauges again: " + restarted.message()};
            }
            flight_.StartScenario();
            Note("flight", "scenario", flight_.scenario().source);
            break;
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
    log_.Add(LogRow{clockSeconds_, frame_, "panel", kind, what, detail});
}

LiveSession::Hover LiveSession::HoverAt(int32_t x, int32_t y) const {
    const std::optional<Panel::Hit> hit = gauges_->panel.GaugeAt(x, y);
    if (!hit) return Hover{};
    const GaugeId id = gauges_->panel.gauges()[hit->gauge].id;
    const MouseNode* area = gauges_->host.AreaAt(id, hit->x, hit->y);
    const std::optional<MouseTree>& tree = gauges_->host.gauge(id).mouse;
    return Hover{CursorFor(area), area != nullptr && tree ? HelpText(HelpIdOf(*tree, area)) : ""};
}

Status LiveSession::Finish() {
    const Status killed = KillGauges();
    if (!options_.logPath.empty()) {
        if (Status written = log_.Write(options_.logPath); !written) return written;
    }
    return killed;
}

/*
 * Starts a panel's gauges in one host, runs them round by round and turns what they do into log
 * rows. Before a gauge starts or runs a frame, log_.calling takes its label, so that rows added by
 * the hooks, the watcher and the sound look carry the right gauge. The first call to Frame may
 * take several rounds, later ones take one.
 */
#include "bench/run/PanelGauges.h"

#include <unistd.h>

#include <cstdio>

#include "bench/run/FirstPlot.h"
#include "frame/HostWindow.h"
#include "host/SimulatedEvents.h"
#include "platform/posix/PlatformControl.h"

namespace {

// The window the gauges' sound calls receive: the active window for the
// radio stack, the simulator's main window for the ADI.
int mainWindow;

}  // namespace

std::string Hex(uint32_t value) {
    // The longest text is 0x and eight digits, eleven bytes with the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

PanelPlatform::PanelPlatform(const std::string& sharedMemoryPrefix, PanelLog& log) {
    // The process id keeps the shared blocks of two benches running at once apart.
    platform::SetSharedMemoryNamespace(sharedMemoryPrefix + std::to_string(getpid()) + "-");
    platform::RegisterWindowClass(frame::kHostMainWindowClass, &mainWindow);
    platform::SetActiveWindow(&mainWindow);
    platform::SetMessageBoxHook([&log](platform::WindowHandle, const std::string& message, const std::string& caption,
                                       uint32_t) {
        log.Add("message", caption, message);
        return 1;
    });
}

PanelPlatform::~PanelPlatform() { platform::SetMessageBoxHook(nullptr); }

Status PanelGauges::Start(const PanelSetup& setup) {
    host::SetRadioDefaults(host_.variables());
    // Set before any gauge loads, so an event sent while gauges load or start is applied too.
    host_.SetEventHook([this](uint32_t id, uint32_t parameter) {
        host::ApplyEvent(host_.variables(), id, parameter);
        log_.Add("event", Hex(id), "parameter " + Hex(parameter));
    });
    panel_.Reserve(setup.windows);
    if (Status loaded = panel_.Load(setup.gauges); !loaded) return loaded;
    for (size_t i = 0; i < panel_.gauges().size(); ++i) {
        log_.calling = panel_.gauges()[i].placement.label;
        if (Status started = panel_.Start(i); !started) return started;
        // Added in gauge order, one for each, because Frame finds a gauge's watcher by the same
        // index.
        watchers_.emplace_back(log_.calling, host_.gauge(panel_.gauges()[i].id));
        // The look dereferences log_.sounds, so the caller sets that before Start.
        log_.LookAtSounds();
    }
    fresh_ = true;
    return Ok();
}

Status PanelGauges::Frame() {
    const auto round = [this]() -> Status {
        for (size_t i = 0; i < panel_.gauges().size(); ++i) {
            log_.calling = panel_.gauges()[i].placement.label;
            if (Status ran = host_.Frame(panel_.gauges()[i].id); !ran) return ran;
            watchers_[i].Look(log_.clockSeconds, log_.frame, log_.events);
            log_.LookAtSounds();
        }
        return Ok();
    };
    // Repeated rounds log at the same time and frame, as nothing here moves the log's clock.
    if (Status ran = fresh_ ? RunUntilEveryGaugePlotted(panel_, host_, round) : round(); !ran) return ran;
    fresh_ = false;
    return Ok();
}

Status PanelGauges::Kill() {
    return panel_.Kill([this](const Panel::Gauge& gauge) {
        log_.calling = gauge.placement.label;
        log_.LookAtSounds();
    });
}

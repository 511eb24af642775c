#pragma once
// A panel's gauges brought up and run as `gaugebench run` and the live
// window both run them: the process's platform set for the panel, every
// gauge loaded into one host and started, and each frame's round of
// updates and draws, with what the gauges' calls do, show and sound going
// into the event log.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/output/EventLog.h"
#include "bench/render/Panel.h"
#include "bench/run/GaugeWatcher.h"
#include "bench/run/PanelSetup.h"
#include "bench/run/SoundWatcher.h"
#include "host/PanelHost.h"

// How the log writes event ids, parameters and area events: "0x100ac".
std::string Hex(uint32_t value);

// The event log with where the flight stands: every row the gauges' calls
// make is stamped with this time and frame and the gauge whose call runs.
struct PanelLog {
    EventLog events;
    std::optional<SoundWatcher> sounds;  // set once the sound output is chosen
    double clockSeconds = 0;
    uint64_t frame = 0;
    std::string calling = "panel";

    // A row at the current time and frame, by the caller; its index.
    size_t Add(const std::string& kind, const std::string& what, const std::string& detail) {
        return events.Add(LogRow{clockSeconds, frame, calling, kind, what, detail});
    }
    // The sounds started and stopped since the last look, as the caller's.
    void LookAtSounds() { sounds->Look(calling, frame, events); }
};

// The process's platform set for one panel while it lives: shared blocks of
// its own, named by `sharedMemoryPrefix`, the process id and a dash; the
// host's main window registered and active for the gauges' sound calls;
// message boxes answered OK and logged as "message" rows. Its end takes the
// message-box hook, which refers to the log, away again.
class PanelPlatform {
public:
    PanelPlatform(const std::string& sharedMemoryPrefix, PanelLog& log);
    ~PanelPlatform();
    PanelPlatform(const PanelPlatform&) = delete;
    PanelPlatform& operator=(const PanelPlatform&) = delete;
};

// Every gauge of a panel in a host of its own. Gauges still running when it
// goes are killed, so that a run or session that ends early still frees
// their sounds and the ADI closes (and so removes) its shared block.
class PanelGauges {
public:
    explicit PanelGauges(PanelLog& log) : log_(log) {}
    ~PanelGauges() { (void)panel_.Kill(); }
    PanelGauges(const PanelGauges&) = delete;
    PanelGauges& operator=(const PanelGauges&) = delete;

    // The host variables at the radio defaults, with the gauges' events
    // applied to them and logged; the panel at least the setup's windows,
    // every module loaded and every gauge started and watched.
    Status Start(const PanelSetup& setup);
    // One frame: every gauge updates and draws, and what it shows and sounds
    // is logged. Freshly started gauges take rounds until each has plotted
    // (FirstPlot.h), so that the frame's picture shows them as they plot.
    Status Frame();
    // Kills every gauge still running; the sounds each stops are logged.
    Status Kill();

    // Started and not yet run a frame.
    bool fresh() const { return fresh_; }
    host::PanelHost& host() { return host_; }
    const host::PanelHost& host() const { return host_; }
    const Panel& panel() const { return panel_; }

private:
    PanelLog& log_;
    host::PanelHost host_;
    Panel panel_{host_};
    std::vector<GaugeWatcher> watchers_;
    bool fresh_ = false;
};

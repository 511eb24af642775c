#pragma once
// A panel's gauges brought up and run as `gaugebench run` and the live
// window both run them: every gauge of a layout loaded into one host and
// started, each frame's round of updates and draws, clicks and the end, with
// what the gauges' calls do, show and sound going into the event log.
//
// A command sets up the rest of the panel around it, in this order: the
// layout (PanelLayout.h), the gauges folder as the working folder
// (GaugesFolder.h), the sound output and the log's sound watcher, the
// platform (PanelPlatform.h); then the session starts the gauges.
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/panel/Panel.h"
#include "bench/panel/PanelLayout.h"
#include "bench/watch/GaugeWatcher.h"
#include "bench/watch/PanelLog.h"
#include "host/PanelHost.h"

namespace bench {

// Gauges still running when the session goes are killed, so that a run or
// session that ends early still frees their sounds and the ADI closes (and
// so removes) its shared block.
class PanelSession {
public:
    PanelSession(PanelLayout layout, PanelLog& log) : layout_(std::move(layout)), log_(log) {}
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    // A host of its own with its variables at the radio defaults, the
    // gauges' events applied to them and logged; the panel at least the
    // layout's windows, every module loaded and every gauge started and
    // watched.
    Status Start();
    // The gauges killed and started afresh, as the simulator starts a new
    // flight. The bench goes further and loads the modules anew into a new
    // host, since a module keeps its own state (the radio's active sides and
    // tuned frequencies) from load to unload, and a replay must meet the
    // gauges as the first start did. Gauges that have not run a frame yet
    // are fresh already and stay. A failed kill is returned before a failed
    // start.
    Status Restart();
    // One frame: every gauge updates and draws, and what it shows and sounds
    // is logged. Freshly started gauges take rounds until each has plotted
    // (FirstPlot.h), so that the frame's picture shows them as they plot.
    Status Frame();
    // A click on the gauge under a panel pixel, with a host mouse action; the
    // gauge is the caller of the rows the click makes.
    host::ClickResult Click(const Panel::Hit& hit, uint32_t action);
    // Kills every gauge still running; the sounds each stops are logged.
    Status Kill();

    // Started and not yet run a frame.
    bool fresh() const { return fresh_; }
    host::PanelHost& host() { return gauges_->host; }
    const host::PanelHost& host() const { return gauges_->host; }
    const Panel& panel() const { return gauges_->panel; }

private:
    // What a restart makes anew; the panel and the watchers refer to the host.
    struct Gauges {
        host::PanelHost host;
        Panel panel{host};
        std::vector<GaugeWatcher> watchers;
    };

    PanelLayout layout_;
    PanelLog& log_;
    std::unique_ptr<Gauges> gauges_;
    bool fresh_ = false;
};

}  // namespace bench

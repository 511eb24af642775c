#pragma once
// The one start-up of a panel, `gaugebench run`'s and the live window's, in
// this order: the gauges folder made the working folder (the gauges open
// .\Sound\ against it); the process's platform set for the panel
// (PanelPlatform.h); the sound output chosen and the log's sound watcher,
// which names the sounds from the folder's Sound/, put on it; then the
// layout's gauges loaded into a host of their own and started
// (PanelSession.h), with a note of the gauges that reach past their windows.
#include <memory>
#include <string>

#include "base/Result.h"
#include "bench/panel/PanelLayout.h"
#include "bench/panel/PanelPlatform.h"
#include "bench/panel/PanelSession.h"
#include "bench/watch/PanelLog.h"
#include "platform/posix/PlatformControl.h"

namespace bench {

struct PanelStart {
    std::string command;       // "gaugebench": where its notes come from
    std::string gaugesFolder;  // absolute: the panel works in it
    std::string sharedMemoryPrefix;
    platform::AudioOutputKind output;
    double frameRate;
};

struct RunningPanel {
    RunningPanel(const PanelStart& start, PanelLayout layout, PanelLog& log)
        : platform(start.sharedMemoryPrefix, log), session(std::move(layout), log, start.frameRate) {}

    PanelPlatform platform;
    // After the platform: the gauges are killed while its hook into the log
    // still stands.
    PanelSession session;
    // False when this build lacks the output chosen; the gauges then have no
    // sound device.
    bool outputSet = true;
};

// A gauge that fails to start fails the start; the gauges started are
// killed again.
Result<std::unique_ptr<RunningPanel>> StartPanel(const PanelStart& start, PanelLayout layout, PanelLog& log);

}  // namespace bench

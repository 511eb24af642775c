#pragma once
// The command line of `gaugebench live`.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bench/command/PanelOptions.h"

namespace bench {

enum class LiveAudio : uint8_t {
    Sdl,       // the sound card, through SDL2
    Recorder,  // nothing heard; every sound started goes into the log
    None,      // no sound card: the gauges' sounds fail to load, as on such a machine
};

struct LiveOptions : PanelOptions {
    std::optional<double> scale;  // none: 1:1, or smaller to fit the screen
    LiveAudio audio = LiveAudio::Sdl;
    std::string logPath;          // the event log, written on quitting; empty for none
    std::string screenshotFolder = ".";
    bool flyScenario = false;     // start the scenario at once
    bool help = false;
};

// Reads the options that follow `live`; `defaults` gives the gauges folder.
Result<LiveOptions> ParseLiveOptions(const std::vector<std::string>& arguments, const LiveOptions& defaults);

void PrintLiveUsage(FILE* out);

}  // namespace bench

#pragma once
// `gaugebench run`: flies a scenario on the panel, headless, and writes what
// it saw and heard.
#include <cstdint>
#include <string>

#include "bench/command/PanelOptions.h"

namespace bench {

// The command line checks every value: the skins are known ones, the rates
// and the scale lie in their ranges.
struct RunOptions : PanelOptions {
    std::string outputFolder = "gaugebench-out";
    std::string radioModule;   // overrides the skin's module file
    std::string adiModule;
    double frameRate = flight::kDefaultFrameRate;  // simulator frames per second
    double pngRate = 1;        // PNG frames per second of flight; 0 writes none
    double previewRate = 6;    // frames per second of the animated preview
    int32_t previewScale = 2;  // the preview is this many times smaller than the panel
    bool progress = true;
    bool help = false;
};

// Returns the process's exit status: 0 when the flight was flown and every
// output written, 1 after an error, which it has printed.
int RunBench(const RunOptions& options);

}  // namespace bench

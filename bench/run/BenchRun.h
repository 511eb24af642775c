#pragma once
// `gaugebench run`: flies a scenario on the panel, headless, and writes what
// it saw and heard.
#include <cstdint>
#include <string>

#include "bench/command/PanelOptions.h"

namespace bench {

constexpr const char* kDefaultOutputFolder = "gaugebench-out";
constexpr double kDefaultPngRate = 1;
constexpr double kDefaultPreviewRate = 6;
constexpr int32_t kDefaultPreviewScale = 2;
// The rates of the periodic outputs: 0 writes none.
constexpr flight::NumberRange kOutputRates{0, 1000, false, false};
constexpr flight::NumberRange kPreviewScales{1, 16, false, true};

// The command line checks every value: the skins are known ones, the rates
// and the scale lie in their ranges.
struct RunOptions : PanelOptions {
    std::string outputFolder = kDefaultOutputFolder;
    std::string radioModule;   // overrides the skin's module file
    std::string adiModule;
    double pngRate = kDefaultPngRate;              // PNG frames per second of flight
    double previewRate = kDefaultPreviewRate;      // frames per second of the animated preview
    int32_t previewScale = kDefaultPreviewScale;   // the preview is this many times smaller than the panel
    bool progress = true;
    bool help = false;
};

// Returns the process's exit status: 0 when the flight was flown and every
// output written, 1 after an error, which it has printed.
int RunBench(const RunOptions& options);

}  // namespace bench

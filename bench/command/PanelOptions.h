#pragma once
// The options with which both commands, `gaugebench run` and `gaugebench
// live`, choose the flight, its frame rate and the panel: declared, read and
// described once, the defaults and the rates allowed shown from their
// constants.
#include <string>
#include <vector>

#include "bench/panel/GaugesFolder.h"
#include "bench/panel/PanelLayout.h"
#include "flight/FrameClock.h"
#include "flight/text/OptionValues.h"

namespace bench {

struct PanelOptions {
    std::string scenarioPath;  // empty: the built-in approach
    std::string panelPath;     // a panel configuration file; empty: the standard panel
    std::string gaugesFolder;  // the modules and Sound/, laid out as <build>/gauges
    std::string radioSkin = kDefaultRadioSkin;
    std::string adiSkin = kDefaultAdiSkin;
    double frameRate = flight::kDefaultFrameRate;  // simulator frames per second
    // Given on the command line, not by default: with --panel they mean
    // something else, or nothing.
    bool radioSkinGiven = false;
    bool adiSkinGiven = false;
};

// --scenario, --panel, --gauges, --radio-skin, --adi-skin and --fps,
// storing into `options`, which must outlive them.
std::vector<flight::ValueOption> PanelValueOptions(PanelOptions& options);

// Options that do not go together: --adi-skin with --panel, whose gauge
// lines name the ADI's module, and so its skin.
Status CheckPanelOptions(const PanelOptions& options);

// With --panel, --radio-skin chooses the folder a module is looked for in
// when the gauges folder itself lacks it. When no module of the layout came
// from that folder, the skin chose nothing, and this says so; else empty.
std::string RadioSkinNote(const PanelOptions& options, const PanelLayout& layout);

// Their lines in a usage text, but for --scenario: each command says what
// its flight is.
std::string PanelOptionsUsage();

}  // namespace bench

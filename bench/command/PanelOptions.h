#pragma once
// The options with which both commands, `gaugebench run` and `gaugebench
// live`, choose the flight and the panel: declared, read and described once.
#include <string>
#include <vector>

#include "bench/command/OptionValues.h"

// Simulator frames per second, as both commands fly unless told otherwise.
constexpr double kDefaultFrameRate = 18;

struct PanelOptions {
    std::string scenarioPath;  // empty: the built-in approach
    std::string panelPath;     // a panel configuration file; empty: the standard panel
    std::string gaugesFolder;  // the modules and Sound/, laid out as <build>/gauges
    std::string radioSkin = "tan";
    std::string adiSkin = "blue";
};

// --scenario, --panel, --gauges, --radio-skin and --adi-skin, storing into
// `options`, which must outlive them.
std::vector<ValueOption> PanelValueOptions(PanelOptions& options);

// Their lines in a usage text, but for --scenario: each command says what
// its flight is.
inline constexpr const char* kPanelOptionsUsage =
    "  --panel FILE         lay the panel out as this panel configuration file\n"
    "                       (panel.cfg) does: its windows side by side, each gauge\n"
    "                       where its line puts it; modules from --gauges, or from\n"
    "                       its --radio-skin folder (default: both gauges side by side)\n"
    "  --gauges DIR         the modules and Sound/, laid out as <build>/gauges\n"
    "                       (default: the gauges folder of this build)\n"
    "  --radio-skin SKIN    tan (default) or grey\n"
    "  --adi-skin SKIN      blue (default) or grey\n";

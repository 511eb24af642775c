#pragma once
// The options with which both commands, `gaugebench run` and `gaugebench
// live`, choose the flight and the panel: declared, read and described once.
#include <string>
#include <vector>

#include "flight/text/OptionValues.h"
#include "flight/FrameClock.h"
#include "bench/panel/PanelLayout.h"

namespace bench {

struct PanelOptions {
    std::string scenarioPath;  // empty: the built-in approach
    std::string panelPath;     // a panel configuration file; empty: the standard panel
    std::string gaugesFolder;  // the modules and Sound/, laid out as <build>/gauges
    std::string radioSkin = "tan";
    std::string adiSkin = "blue";
    // Given on the command line, not by default: with --panel they mean
    // something else, or nothing.
    bool radioSkinGiven = false;
    bool adiSkinGiven = false;
};

// --scenario, --panel, --gauges, --radio-skin and --adi-skin, storing into
// `options`, which must outlive them.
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
inline constexpr const char* kPanelOptionsUsage =
    "  --panel FILE         lay the panel out as this panel configuration file\n"
    "                       (panel.cfg) does: its windows side by side, each gauge\n"
    "                       where its line puts it; modules from --gauges, or from\n"
    "                       its --radio-skin folder (default: both gauges side by side)\n"
    "  --gauges DIR         the modules and Sound/, laid out as <build>/gauges\n"
    "                       (default: the gauges folder of this build)\n"
    "  --radio-skin SKIN    tan (default) or grey; with --panel, the folder of the\n"
    "                       gauges folder a module is looked for in after the\n"
    "                       gauges folder itself\n"
    "  --adi-skin SKIN      blue (default) or grey; not with --panel, whose gauge\n"
    "                       line names the ADI's module (Vrex_Blue_ADI, Vrex_Grey_ADI)\n";

}  // namespace bench

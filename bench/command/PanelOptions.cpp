#include "bench/command/PanelOptions.h"

#include "bench/panel/GaugesFolder.h"

std::vector<ValueOption> PanelValueOptions(PanelOptions& options) {
    return {
        PathOption("--scenario", "a file", options.scenarioPath),
        PathOption("--panel", "a panel configuration file", options.panelPath),
        PathOption("--gauges", "a folder", options.gaugesFolder),
        WordOption("--radio-skin", "tan or grey", IsRadioSkin, options.radioSkin),
        WordOption("--adi-skin", "blue or grey", IsAdiSkin, options.adiSkin),
    };
}

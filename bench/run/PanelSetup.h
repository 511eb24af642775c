#pragma once
// The panel a headless run or the live window flies: the standard panel of
// both gauges, or the windows a panel configuration file lays out.
#include <string>
#include <vector>

#include "bench/render/Panel.h"

struct PanelSetup {
    std::vector<GaugePlacement> gauges;
    frame::Size windows;      // the panel file's windows, which the panel reserves; 0 x 0 for the standard panel
    std::string note;  // what the panel file holds and the bench leaves alone; empty for none
};

// With an empty panelPath, the standard panel of the skins; else the panel
// file's, its modules looked up in the gauges folder and the radio skin's.
Result<PanelSetup> SetUpPanel(const std::string& panelPath, const std::string& gaugesFolder, const std::string& radioSkin,
                              const std::string& adiSkin);

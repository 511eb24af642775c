#pragma once
// A panel file's windows laid out on the bench's one canvas, and the module
// files its gauge lines name.
//
// The windows lie side by side, left to right in file order, their tops on
// the canvas's top edge, kWindowGap pixels apart. Each is as large as its
// size_mm, taken as pixels (our panel.cfg gives each window the pixel size
// of the gauge it holds). A gauge lies at its line's x, y inside its window;
// the gauges are drawn in file order.
//
// A module <name> is <gauges>/<name>.so, or else <gauges>/<skin>/<name>.so
// with the radio skin's folder: the package puts the chosen skin's radio
// stack into the simulator's Gauges folder, the build keeps each skin in a
// folder of its own. The name matches the file in any case, as it does on
// the simulator's file system.
#include <string>
#include <vector>

#include "bench/panel/PanelFile.h"
#include "bench/render/Panel.h"

// The room the standard panel leaves between the radio stack and the ADI.
constexpr int32_t kWindowGap = 12;

struct PanelFileLayout {
    std::vector<GaugePlacement> gauges;  // each with the check its line asks for
    frame::Size size;                           // the windows' extent
};

Result<PanelFileLayout> LayOutPanelFile(const PanelFile& file, const std::string& gaugesFolder,
                                        const std::string& radioSkin);

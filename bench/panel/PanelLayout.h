#pragma once
// Where the panel's gauges go and which module files they come from: the
// standard panel of both gauges, or the windows a panel file lays out.
//
// The standard panel has the radio stack at (0, 0) and the ADI right of it
// at (470, 0), from the gauges folder's modules of the chosen skins.
//
// A panel file's windows lie side by side, left to right in file order,
// their tops on the canvas's top edge, kWindowGap pixels apart. Each is as
// large as its size_mm, taken as pixels (our panel.cfg gives each window the
// pixel size of the gauge it holds). A gauge lies at its line's x, y inside
// its window; the gauges are drawn in file order. Its module is looked up in
// the gauges folder (GaugesFolder.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/panel/PanelFile.h"
#include "bench/render/Canvas.h"
#include "frame/Elements.h"
#include "base/Result.h"

// What a panel file's gauge line asks of the gauge it places; the panel
// checks it once the module is loaded and the gauge started.
struct PlacementCheck {
    std::string origin;        // "panel.cfg:23", which the messages start with
    std::string gaugeName;     // the name the module's gauge must declare; empty: whatever its one gauge is
    std::optional<GaugeLineSize> size;  // the size the line gives, which must come to the gauge's own
    PixelRect window;          // the window, in panel pixels, that the gauge must lie inside
};

struct GaugePlacement {
    std::string label;       // how the log, messages and scenario clicks name it: "radio", "adi"
    std::string modulePath;
    int32_t x;
    int32_t y;
    std::optional<PlacementCheck> check;  // none for the standard panel
};

// The room the standard panel leaves between the radio stack and the ADI.
constexpr int32_t kWindowGap = 12;

struct PanelLayout {
    std::vector<GaugePlacement> gauges;  // in drawing order
    frame::Size windows;      // the panel file's windows, which the panel reserves; 0 x 0 for the standard panel
    std::string note;  // what the panel file holds and the bench leaves alone; empty for none
};

std::vector<GaugePlacement> StandardPanel(const std::string& gaugesFolder, const std::string& radioSkin,
                                          const std::string& adiSkin);

// The panel file's layout, each gauge with the check its line asks for.
Result<PanelLayout> LayOutPanelFile(const PanelFile& file, const std::string& gaugesFolder,
                                    const std::string& radioSkin);

// With an empty panelPath, the standard panel of the skins; else the panel
// file's, read and laid out.
Result<PanelLayout> LayOutPanel(const std::string& panelPath, const std::string& gaugesFolder,
                                const std::string& radioSkin, const std::string& adiSkin);

#pragma once
// Where the panel's gauges go and which module files they come from: the
// standard panel of both gauges, or the windows a panel file lays out.
//
// The standard panel (flight/StandardPanel.h) has the radio stack at (0, 0)
// and the ADI right of it, from the gauges folder's modules of the chosen
// skins.
//
// A panel file's windows are laid out in the units of their size_mm, one
// unit to one canvas pixel (our panel.cfg gives each window the pixel size of
// the gauge it holds). The windows stand in columns, kWindowGap pixels
// apart, their tops on the canvas's top edge: by `position=`, a column of
// the left windows (0, 3, 6), one of the centre windows (1, 4, 7) and one of
// the right windows (2, 5, 8), each from top to bottom by row (upper,
// middle, lower) and then in file order; after them a column of each window
// without a position, in file order. A panel without positions lies side by
// side, as does one window per column.
//
// A gauge lies at its line's x, y inside its window, at the size its line
// asks (ResolveGaugeSize), clipped by its window; the gauges are drawn in
// file order. Its module is looked up in the gauges folder (GaugesFolder.h);
// a module the folder lacks (the simulator's own gauges) becomes a labelled
// placeholder box with a note, which offers the module the name misspells.
// A window's background bitmap is found in the panel file's folder in any
// case and stretched to the window; a window with a bitmap but without
// size_mm and gauges is a picture alone, one bitmap pixel to a canvas pixel.
// A window drawn as an outline (without a bitmap) has its title in a strip
// above it, as on a title bar: the strip takes room in its column, and the
// window's own area, in which its gauges lie, stays whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/panel/PanelFile.h"
#include "bench/render/Canvas.h"
#include "flight/StandardPanel.h"
#include "frame/Elements.h"
#include "base/Result.h"

namespace bench {

// What a panel file's gauge line asks of the gauge it places; the panel
// checks it once the module is loaded and the gauge started.
struct PlacementCheck {
    std::string origin;        // "panel.cfg:23", which the messages start with
    std::string gaugeName;     // the name the module's gauge must declare; empty: whatever its one gauge is
    std::optional<GaugeLineSize> size;  // the size the line gives, which must come to the gauge's own
    size_t face;               // its window in PanelLayout::faces, which clips it
    std::string name;          // the line's own: "Vrex_Blue_ADI", "qv737_Radio!qv737_Radio"
    int line = 0;              // in the panel file
};

struct GaugePlacement {
    std::string label;       // how the log, messages and scenario clicks name it: "radio", "adi"
    std::string modulePath;
    int32_t x;
    int32_t y;
    std::optional<PlacementCheck> check;  // none for the standard panel
};

using flight::kWindowGap;

// A window as the panel draws it under its gauges.
struct WindowFace {
    PixelRect area;     // on the panel
    std::string title;  // from [Window Titles]; drawn above the outline when there is no background
    Canvas background;  // the bitmap as read, stretched to the area when drawn; empty: none
    // size_mm gives the width alone and there is no bitmap: the height is
    // the extent of the window's gauges, known once they run; `area` holds
    // the extent of the lines that give their size.
    bool heightFollowsGauges = false;
    size_t window = 0;  // its index among the panel file's windows
};

// The height of a line of the panel's own text: a window's title strip and
// a placeholder's label.
constexpr int32_t kTitleHeight = 16;

// Whether the window shows its title in a strip of kTitleHeight right above
// its area: it is drawn as an outline and has a title.
bool HasTitleStrip(const WindowFace& face);

// A gauge line whose module the gauges folder lacks, drawn as a box with the
// line's name: at the line's size (width alone: a square), or as a
// kMarkerSide square where the line gives none.
struct Placeholder {
    std::string name;    // the line's own: "Cessna!Airspeed", or the module alone in FS98's form
    int line;
    PixelRect area;      // on the panel
    size_t face;         // its window in PanelLayout::faces, which clips it
    std::string meant = {};  // the module of the folder its module's name is a slip of; empty for none
};
constexpr int32_t kMarkerSide = 16;

struct PanelLayout {
    std::vector<GaugePlacement> gauges;  // in drawing order
    frame::Size windows;      // the panel file's windows, which the panel reserves; 0 x 0 for the standard panel
    std::vector<WindowFace> faces;            // the panel file's windows
    std::vector<Placeholder> placeholders;    // in file order
    // What the panel file holds and the bench leaves alone or takes in a
    // way the writer may not have meant, each one line.
    std::vector<std::string> notes;
    std::string source;  // the panel file's name, for messages; empty for the standard panel
};

// Two placements of one module file. The system loads a module file once
// per process: a second gauge from it would share the first one's state, and
// the ADI's second start would leave the shared block its first start opened.
// So the bench places each module once.
struct RepeatedModule {
    size_t first;   // the placement that has the module first
    size_t repeat;  // the earliest placement of a module placed before it
};
std::optional<RepeatedModule> FindRepeatedModule(const std::vector<GaugePlacement>& gauges);

// The standard panel's two gauges: the radio stack of the skin's folder
// (or, in the package's layout, of the gauges folder) and the skin's ADI.
std::vector<GaugePlacement> StandardPanel(const std::string& gaugesFolder, const std::string& radioSkin,
                                          const std::string& adiSkin);

// The panel file's layout, each gauge with the check its line asks for.
Result<PanelLayout> LayOutPanelFile(const PanelFile& file, const std::string& gaugesFolder,
                                    const std::string& radioSkin);

// With an empty panelPath, the standard panel of the skins; else the panel
// file's, read and laid out.
Result<PanelLayout> LayOutPanel(const std::string& panelPath, const std::string& gaugesFolder,
                                const std::string& radioSkin, const std::string& adiSkin);

}  // namespace bench

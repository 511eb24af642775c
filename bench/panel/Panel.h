#pragma once
// The bench's cockpit panel: gauges loaded into one host, each placed at a
// panel pixel and drawn at the size its line asks, clipped by its window, on
// the windows' faces and the placeholders of the gauges the bench lacks
// (PanelLayout.h), together (by render/PanelPicture); clicked in panel
// pixels, which reach a scaled gauge in its own pixels.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/panel/PanelLayout.h"
#include "bench/render/Canvas.h"
#include "bench/render/PanelPicture.h"
#include "bench/render/TextRenderer.h"
#include "flight/GaugeMap.h"
#include "host/PanelHost.h"

namespace bench {

constexpr Rgba kPanelColour{38, 40, 42, 255};

class Panel {
public:
    explicit Panel(host::PanelHost& host) : host_(host) {}

    // Loads every module; the first that cannot be loaded, or that holds
    // another gauge than its placement names, ends the load.
    Status Load(const std::vector<GaugePlacement>& placements);
    // Installs and initializes one gauge; fails on its first fault, such as
    // a bitmap that its module lacks, or when it does not fit its placement.
    Status Start(size_t gauge);
    // Both, for every gauge.
    Status LoadAndStart(const std::vector<GaugePlacement>& placements);

    struct Gauge {
        GaugePlacement placement;
        host::GaugeId id;
        frame::Size size;     // its own
        frame::Size drawn;    // on the panel
        bool running;  // started and not yet killed
    };
    const std::vector<Gauge>& gauges() const { return gauges_; }

    // Kills every gauge that was started and is not killed yet, so that each
    // frees its sounds and closes its shared block. The first fault is
    // returned, every gauge is killed all the same.
    Status Kill(const std::function<void(const Gauge&)>& afterEach = {});

    // The panel file's windows and placeholders, from its layout; the panel
    // is at least as large as the windows.
    void Furnish(const PanelLayout& layout);
    const std::vector<WindowFace>& faces() const { return faces_; }
    const std::vector<Placeholder>& placeholders() const { return placeholders_; }

    // Edit mode: a gauge or a placeholder given a new place and size on the
    // panel while the gauges fly. A gauge whose size changes asks for that
    // size on its line from then on.
    void PlaceGauge(size_t gauge, const PixelRect& area);
    void PlacePlaceholder(size_t placeholder, const PixelRect& area);
    // The panel laid out anew while its gauges fly (its file read again):
    // a gauge whose module the layout still places keeps running, with its
    // state, at its new place and size, wherever the layout now puts it; a
    // gauge whose module the layout no longer places is killed, if it runs,
    // `afterKill` told, and unloaded; a module new to the panel is loaded,
    // and left for the caller to start. The gauges then stand in the
    // layout's order, among its windows and placeholders.
    //
    // The new modules are loaded first: when one cannot be loaded or holds
    // another gauge than its placement names, those loaded are unloaded and
    // the panel stays as it was.
    struct Rearranged {
        // For each of the layout's gauges, its index among the panel's
        // gauges before, when it is kept; none when it is loaded now.
        std::vector<std::optional<size_t>> kept;
        // The first fault of the gauges that left as they were killed;
        // every one of them is killed and unloaded all the same.
        Status killed = Ok();
    };
    Result<Rearranged> Rearrange(const PanelLayout& layout, const std::function<void(const Gauge&)>& afterKill);
    // The smallest panel that holds every gauge, window and placeholder.
    frame::Size size() const;
    // A window's area; one whose height follows its gauges reaches to the
    // lowest of them.
    PixelRect FaceArea(size_t face) const;
    // The panel area a gauge is drawn on, whole; and the part of it that it
    // covers: its place and size within its window.
    static PixelRect Drawn(const Gauge& gauge) {
        return PixelRect{gauge.placement.x, gauge.placement.y, gauge.drawn.width, gauge.drawn.height};
    }
    PixelRect Covered(const Gauge& gauge) const;

    // Where the gauges take clicks, in drawing order, as the flight aims
    // them; kept up to date as the gauges start.
    const std::vector<flight::MappedGauge>& map() const { return map_; }
    // The gauge drawn on top at a panel pixel and the pixel in its own
    // coordinates, through its scale.
    std::optional<flight::GaugeHit> GaugeAt(int32_t x, int32_t y) const { return flight::GaugeAt(map_, x, y); }
    // The placeholder seen at a panel pixel: of those whose box holds it
    // within their window, the later line's; none where a gauge, which is
    // drawn over every placeholder, covers the pixel.
    std::optional<Placeholder> PlaceholderAt(int32_t x, int32_t y) const;

    // One note naming, in file order, every gauge and placeholder that
    // reaches past its window, which cuts it: "Vrex_Blue_ADI (line 12)";
    // empty when none does. A gauge's size is known once it has started.
    std::string PastTheirWindowsNote() const;

    // The panel colour and every gauge at its place, all of `canvas`. What
    // did not change since the last render is not drawn again but copied
    // from the picture the panel keeps (see PanelPicture).
    void Render(Canvas& canvas, TextRenderer& text) const;

private:
    host::PanelHost& host_;
    std::string source_;  // the panel file's name; empty for the standard panel
    std::vector<Gauge> gauges_;
    frame::Size reserved_{0, 0};
    std::vector<WindowFace> faces_;
    std::vector<Placeholder> placeholders_;
    std::vector<flight::MappedGauge> map_;
    void Map();
    // Adds the gauge of a placement's module to `gauges` once the module is
    // loaded; fails when it cannot be loaded, or holds another gauge than
    // the placement names.
    Status LoadInto(const GaugePlacement& placement, std::vector<Gauge>& gauges);
    // Kills one gauge if it runs, then tells `afterKill`.
    Status KillGauge(Gauge& gauge, const std::function<void(const Gauge&)>& afterKill);
    // For each placement, the gauge of the panel it keeps: the first of its
    // module not kept by an earlier placement.
    std::vector<std::optional<size_t>> Kept(const std::vector<GaugePlacement>& placements) const;
    // Drawn under the gauges: the panel colour, the windows and the placeholders.
    void DrawBackdrop(Canvas& backdrop, TextRenderer& text) const;
    // What a render keeps for the next; a render changes no state of the panel itself.
    mutable Canvas backdrop_;
    mutable bool backdropStale_ = false;  // a window or placeholder moved since it was drawn
    mutable PanelPicture picture_;
    mutable std::vector<PanelPicture::Placed> placed_;
};

}  // namespace bench

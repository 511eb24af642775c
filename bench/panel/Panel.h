#pragma once
// The bench's cockpit panel: gauges loaded into one host, each placed at a
// panel pixel, drawn together (by render/PanelPicture) and clicked in panel
// pixels.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/panel/PanelLayout.h"
#include "bench/render/Canvas.h"
#include "bench/render/PanelPicture.h"
#include "bench/render/TextRenderer.h"
#include "host/PanelHost.h"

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
        frame::Size size;
        bool running;  // started and not yet killed
    };
    const std::vector<Gauge>& gauges() const { return gauges_; }

    // Kills every gauge that was started and is not killed yet, so that each
    // frees its sounds and closes its shared block. The first fault is
    // returned, every gauge is killed all the same.
    Status Kill(const std::function<void(const Gauge&)>& afterEach = {});

    // The panel is at least this large: the windows a panel file lays out.
    void Reserve(frame::Size size) { reserved_ = size; }
    // The smallest panel that holds every gauge and the reserved area.
    frame::Size size() const;

    // The gauge a label names, as scenario clicks name them.
    std::optional<size_t> GaugeNamed(const std::string& label) const;

    // The gauge under a panel pixel and the pixel in its own coordinates.
    struct Hit {
        size_t gauge;
        int32_t x;
        int32_t y;
    };
    std::optional<Hit> GaugeAt(int32_t x, int32_t y) const;

    // The panel colour and every gauge at its place, all of `canvas`. What
    // did not change since the last render is not drawn again but copied
    // from the picture the panel keeps (see PanelPicture).
    void Render(Canvas& canvas, TextRenderer& text) const;

private:
    host::PanelHost& host_;
    std::vector<Gauge> gauges_;
    frame::Size reserved_{0, 0};
    // What a render keeps for the next; a render changes no state of the panel itself.
    mutable PanelPicture picture_;
    mutable std::vector<PanelPicture::Placed> placed_;
};

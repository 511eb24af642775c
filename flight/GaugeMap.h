#pragma once
// Where a panel's gauges take clicks: each gauge's place, its size on the
// panel and its own, and the part its window shows. A panel pixel reaches
// the gauge drawn last there, at the gauge pixel whose scaled area holds
// it, as the simulator's mouse does; the bench's windows and the trace's
// standard panel both hand their gauges over in this form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/PixelRect.h"
#include "frame/Elements.h"

namespace flight {

struct MappedGauge {
    std::string label;  // how scenario clicks name it: "radio", "adi", or its line's module
    frame::Size size;   // its own pixels
    PixelRect drawn;    // its place and size on the panel
    PixelRect covered;  // the part of `drawn` its window shows, which takes its clicks
};

struct GaugeHit {
    size_t gauge;  // in the map's order, which is the drawing order
    int32_t x;     // the gauge's own pixel
    int32_t y;
};

// The gauge drawn on top at a panel pixel, and its own pixel there.
std::optional<GaugeHit> GaugeAt(const std::vector<MappedGauge>& gauges, int32_t x, int32_t y);

// The gauge a label names.
std::optional<size_t> GaugeNamed(const std::vector<MappedGauge>& gauges, const std::string& label);

// The panel pixel at the centre of a gauge pixel's scaled area.
frame::Point PanelPixelOf(const MappedGauge& gauge, int32_t x, int32_t y);

}  // namespace flight

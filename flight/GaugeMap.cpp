/*
 * Translates between panel pixels and gauges' own pixels in whole numbers, widened to 64 bits so
 * that the products cannot overflow.
 */
#include "flight/GaugeMap.h"

namespace flight {

std::optional<GaugeHit> GaugeAt(const std::vector<MappedGauge>& gauges, int32_t x, int32_t y) {
    // The gauge drawn last lies on top.
    for (size_t i = gauges.size(); i-- > 0;) {
        const MappedGauge& gauge = gauges[i];
        if (!gauge.covered.Contains(x, y)) continue;
        // The gauge pixel whose scaled area holds the panel pixel.
        const int64_t inX = int64_t{x - gauge.drawn.x} * gauge.size.width / gauge.drawn.width;
        const int64_t inY = int64_t{y - gauge.drawn.y} * gauge.size.height / gauge.drawn.height;
        return GaugeHit{i, static_cast<int32_t>(inX), static_cast<int32_t>(inY)};
    }
    return std::nullopt;
}

// The first match wins if two gauges share a label; case counts.
std::optional<size_t> GaugeNamed(const std::vector<MappedGauge>& gauges, const std::string& label) {
    for (size_t i = 0; i < gauges.size(); ++i) {
        if (gauges[i].label == label) return i;
    }
    return std::nullopt;
}

frame::Point PanelPixelOf(const MappedGauge& gauge, int32_t x, int32_t y) {
    // Doubling keeps the half pixel of the centre in whole numbers: pixel 10 of a gauge 100 wide
    // drawn at 250 gives 21 * 250 / 200 = 26, and GaugeAt leads back to 26 * 100 / 250 = 10.
    return frame::Point{
        gauge.drawn.x + static_cast<int32_t>((2 * int64_t{x} + 1) * gauge.drawn.width / (2 * int64_t{gauge.size.width})),
        gauge.drawn.y + static_cast<int32_t>((2 * int64_t{y} + 1) * gauge.drawn.height / (2 * int64_t{gauge.size.height}))};
}

}  // namespace flight

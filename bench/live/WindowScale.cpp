/*
 * Picks a window scale from the sizes of panel and screen, sizes the window by it, and maps window
 * pixels back to panel pixels. The mapping uses the window's real size, not the scale, so
 * WindowSize's rounding cannot push it past the panel's edge.
 */
#include "bench/live/WindowScale.h"

#include <algorithm>
#include <cmath>

namespace bench {

using namespace frame;

double ChooseWindowScale(Size panel, Size usableScreen, std::optional<double> requested) {
    if (requested) return std::clamp(*requested, kMinWindowScale, kMaxWindowScale);
    if (panel.width <= 0 || panel.height <= 0 || usableScreen.width <= 0 || usableScreen.height <= 0) return 1;
    // The tighter side decides: a 2000 x 1000 panel on a 1000 x 800 screen gives min(0.5, 0.8) =
    // 0.5.
    const double fit = std::min(static_cast<double>(usableScreen.width) / panel.width,
                                static_cast<double>(usableScreen.height) / panel.height);
    return std::clamp(fit, kMinWindowScale, 1.0);
}

Size WindowSize(Size panel, double scale) {
    const auto side = [&](int32_t length) { return std::max<int32_t>(1, static_cast<int32_t>(std::floor(length * scale))); };
    return Size{side(panel.width), side(panel.height)};
}

bool IsWholeScale(double scale) { return scale >= 1 && scale == std::floor(scale); }

std::optional<Point> PanelPixelAt(Size panel, Size window, int32_t windowX, int32_t windowY) {
    if (windowX < 0 || windowY < 0 || windowX >= window.width || windowY >= window.height) return std::nullopt;
    const auto along = [](int32_t at, int32_t panelLength, int32_t windowLength) {
        // Panel 100 wide, window 50: pixel 0 gives floor(0.5 * 100 / 50) = 1.
        return static_cast<int32_t>(std::floor((at + 0.5) * panelLength / windowLength));
    };
    return Point{along(windowX, panel.width, window.width), along(windowY, panel.height, window.height)};
}

}  // namespace bench

#pragma once
// How big the live window shows the panel, and which panel pixel lies under
// a window pixel. Pure functions of the sizes, so tests check the mapping
// that the clicks go through.
#include <optional>

#include "frame/Elements.h"

namespace bench {

constexpr double kMinWindowScale = 0.1;
constexpr double kMaxWindowScale = 8;

// The scale for the window: the one asked for, else 1:1 when the panel fits
// the usable screen, else the largest that fits. An unknown screen (0 × 0)
// takes 1:1.
double ChooseWindowScale(frame::Size panel, frame::Size usableScreen, std::optional<double> requested);

// The window's size for the panel at `scale`, at least 1 × 1.
frame::Size WindowSize(frame::Size panel, double scale);

// A whole scale (1, 2, 3 ...) is drawn sharp, pixel for pixel; any other is
// smoothed.
bool IsWholeScale(double scale);

// The panel pixel under the centre of window pixel (x, y) when the panel
// fills a window of `window` pixels, or none outside it.
std::optional<frame::Point> PanelPixelAt(frame::Size panel, frame::Size window, int32_t windowX, int32_t windowY);

}  // namespace bench

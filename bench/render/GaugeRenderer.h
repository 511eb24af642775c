#pragma once
// Draws a loaded gauge as the host would: every element of its chain from the
// background up, at 1:1, from the states the host keeps and the records'
// live fields (hidden bits, text colours).
#include <cstdint>

#include "bench/render/Canvas.h"
#include "bench/render/TextRenderer.h"
#include "host/PanelHost.h"

// Draws `gauge` with its top-left corner at (originX, originY), clipped to
// its background. A gauge that is not installed draws nothing.
void DrawGauge(Canvas& canvas, int32_t originX, int32_t originY, const GaugeInstance& gauge, TextRenderer& text);

// The size of a gauge's background, or 0 × 0 before it is installed.
Size GaugeSize(const GaugeInstance& gauge);

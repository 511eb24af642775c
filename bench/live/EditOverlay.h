#pragma once
// What edit mode draws over the panel: every gauge line's outline and label
// (its name, its line, its numbers in its window's units), the selected one
// brighter with the handle that resizes it.
#include <optional>

#include "bench/live/PanelEditor.h"
#include "bench/render/Canvas.h"
#include "bench/render/TextRenderer.h"

namespace bench {

void DrawEditOverlay(Canvas& canvas, TextRenderer& text, const PanelView& view, std::optional<int> selectedLine);

}  // namespace bench

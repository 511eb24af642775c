#pragma once
// What edit mode draws over the panel: every gauge line's outline and label
// (its name, its line, its numbers in its window's units), the selected one
// brighter with the handle that resizes it, and a mark on the edge of its
// window for a line that lies wholly outside it.
//
// A label shows its numbers whole: on one line inside the line's box where
// it fits, else with the name shortened, else on a line each for the name
// (shortened), the line, x and y, and the size; else outside the box, below
// it (above it at the panel's foot). A label that would cover one drawn
// before it is left out: the status line and Tab reach every line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/live/PanelEditor.h"
#include "bench/render/Canvas.h"
#include "bench/render/TextRenderer.h"

namespace bench {

// How high a label's line is, in panel pixels.
constexpr int32_t kLabelHeight = 16;
// A shortened name keeps at least this many of its characters.
constexpr size_t kShortestName = 4;

struct EditLabel {
    std::vector<std::string> lines;
    PixelRect box;  // on the panel, within its bounds
};

// Where an item's label goes on a panel of `bounds`, and what it says;
// `widthOf` gives a text's width in pixels at kLabelHeight.
EditLabel PlaceLabel(const EditItem& item, const std::function<int32_t(const std::string&)>& widthOf,
                     const PixelRect& bounds);

// The labels to draw, in drawing order: each item's that covers none placed
// before it, and the selected item's last, over whatever it covers.
std::vector<EditLabel> PlaceLabels(const PanelView& view, std::optional<int> selectedLine,
                                   const std::function<int32_t(const std::string&)>& widthOf, const PixelRect& bounds);

// The mark on its window's edge, nearest the item, for an item wholly
// outside its window; none for an item that shows in it.
std::optional<PixelRect> OutsideMark(const EditItem& item);

// Draws the outlines, marks and handle, and the labels unless `labels` is
// off (L).
void DrawEditOverlay(Canvas& canvas, TextRenderer& text, const PanelView& view, std::optional<int> selectedLine,
                     bool labels = true);

}  // namespace bench

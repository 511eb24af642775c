#include "bench/live/EditOverlay.h"

namespace bench {

namespace {

constexpr Rgba kOutline{90, 200, 230, 255};
constexpr Rgba kSelected{255, 210, 60, 255};
constexpr Rgba kLabelBack{20, 22, 24, 255};
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kLabelWidth = 300;

}  // namespace

void DrawEditOverlay(Canvas& canvas, TextRenderer& text, const PanelView& view, std::optional<int> selectedLine) {
    const auto draw = [&](const EditItem& item, bool selected) {
        const Rgba colour = selected ? kSelected : kOutline;
        const PixelRect& area = item.area;
        canvas.Outline(area, canvas.bounds(), colour);
        // The label stands at the top left corner inside the item, cut to
        // its width so that labels do not cover each other; the selected
        // item's shows whole, over the others.
        const PixelRect label{area.x + 1, area.y + 1, kLabelWidth, kLabelHeight};
        const PixelRect clip = selected ? canvas.bounds() : Intersect(PixelRect{area.x + 1, area.y + 1, area.width - 2, kLabelHeight}, canvas.bounds());
        text.Draw(canvas, label, clip, PanelEditor::Label(item), TextStyle{colour, kLabelBack, false, true});
        if (selected) {
            canvas.Fill(PixelRect{area.right() - kResizeHandle, area.bottom() - kResizeHandle, kResizeHandle, kResizeHandle},
                        colour);
        }
    };
    for (const EditItem& item : view.items) {
        if (item.line != selectedLine) draw(item, false);
    }
    if (const EditItem* selected = selectedLine ? view.ItemOf(*selectedLine) : nullptr) draw(*selected, true);
}

}  // namespace bench

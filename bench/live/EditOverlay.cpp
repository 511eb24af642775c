#include "bench/live/EditOverlay.h"

namespace bench {

namespace {

constexpr Rgba kOutline{90, 200, 230, 255};
constexpr Rgba kSelected{255, 210, 60, 255};
constexpr Rgba kLabelBack{20, 22, 24, 255};
constexpr int32_t kLabelHeight = 16;
constexpr int32_t kLabelWidth = 300;

}  // namespace

void DrawEditOverlay(Canvas& canvas, TextRenderer& text, const PanelEditor& editor) {
    const std::vector<EditItem>& items = editor.items();
    const auto draw = [&](size_t i, bool selected) {
        const Rgba colour = selected ? kSelected : kOutline;
        const PixelRect& area = items[i].area;
        canvas.Outline(area, canvas.bounds(), colour);
        // The label stands at the top left corner inside the item, cut to
        // its width so that labels do not cover each other; the selected
        // item's shows whole, over the others.
        const PixelRect label{area.x + 1, area.y + 1, kLabelWidth, kLabelHeight};
        const PixelRect clip = selected ? canvas.bounds() : Intersect(PixelRect{area.x + 1, area.y + 1, area.width - 2, kLabelHeight}, canvas.bounds());
        text.Draw(canvas, label, clip, PanelEditor::Label(items[i]), TextStyle{colour, kLabelBack, false, true});
        if (selected) {
            canvas.Fill(PixelRect{area.right() - kResizeHandle, area.bottom() - kResizeHandle, kResizeHandle, kResizeHandle},
                        colour);
        }
    };
    for (size_t i = 0; i < items.size(); ++i) {
        if (editor.selected() != i) draw(i, false);
    }
    if (editor.selected()) draw(*editor.selected(), true);
}

}  // namespace bench

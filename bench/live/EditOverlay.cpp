#include "bench/live/EditOverlay.h"

namespace bench {

namespace {

constexpr Rgba kOutline{90, 200, 230, 255};
constexpr Rgba kSelected{255, 210, 60, 255};
constexpr Rgba kLabelBack{20, 22, 24, 255};
constexpr int32_t kLabelHeight = 14;
constexpr int32_t kLabelWidth = 300;

void Outline(Canvas& canvas, const PixelRect& box, Rgba colour) {
    canvas.Fill(PixelRect{box.x, box.y, box.width, 1}, colour);
    canvas.Fill(PixelRect{box.x, box.bottom() - 1, box.width, 1}, colour);
    canvas.Fill(PixelRect{box.x, box.y, 1, box.height}, colour);
    canvas.Fill(PixelRect{box.right() - 1, box.y, 1, box.height}, colour);
}

}  // namespace

void DrawEditOverlay(Canvas& canvas, TextRenderer& text, const PanelEditor& editor) {
    const std::vector<EditItem>& items = editor.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const bool selected = editor.selected() == i;
        const Rgba colour = selected ? kSelected : kOutline;
        const PixelRect& area = items[i].area;
        Outline(canvas, area, colour);
        // The label stands at the top left corner, inside the item where it
        // fits, as wide as it needs up to the canvas's edge.
        const PixelRect label{area.x + 1, area.y + 1, kLabelWidth, kLabelHeight};
        text.Draw(canvas, label, canvas.bounds(), PanelEditor::Label(items[i]), TextStyle{colour, kLabelBack, false, true});
        if (selected) {
            canvas.Fill(PixelRect{area.right() - kResizeHandle, area.bottom() - kResizeHandle, kResizeHandle, kResizeHandle},
                        colour);
        }
    }
}

}  // namespace bench

#include "bench/live/EditOverlay.h"

#include <algorithm>

namespace bench {

namespace {

constexpr Rgba kOutline{90, 200, 230, 255};
constexpr Rgba kSelected{255, 210, 60, 255};
constexpr Rgba kLabelBack{20, 22, 24, 255};
constexpr int32_t kLabelPadding = 2;
constexpr int32_t kOutsideMarkSide = 10;
constexpr const char* kShortened = "..";

// A box moved, not cut, to lie within bounds where it can.
PixelRect Within(PixelRect box, const PixelRect& bounds) {
    box.x = std::max(bounds.x, std::min(box.x, bounds.right() - box.width));
    box.y = std::max(bounds.y, std::min(box.y, bounds.bottom() - box.height));
    return box;
}

}  // namespace

EditLabel PlaceLabel(const EditItem& item, const std::function<int32_t(const std::string&)>& widthOf,
                     const PixelRect& bounds) {
    const PixelRect& area = item.area;
    const auto boxFor = [&](const std::string& text, int32_t x, int32_t y) {
        return PixelRect{x, y, widthOf(text) + 2 * kLabelPadding, kLabelHeight};
    };
    // Inside: one pixel in from the outline on every side.
    const auto fitsInside = [&](const PixelRect& box) {
        return box.width <= area.width - 2 && box.height <= area.height - 2;
    };
    const std::string whole = PanelEditor::Label(item);
    if (fitsInside(boxFor(whole, 0, 0))) return EditLabel{whole, boxFor(whole, area.x + 1, area.y + 1)};
    for (size_t keep = item.name.size(); keep-- > kShortestName;) {
        const std::string shortened = PanelEditor::Label(item, item.name.substr(0, keep) + kShortened);
        if (fitsInside(boxFor(shortened, 0, 0))) return EditLabel{shortened, boxFor(shortened, area.x + 1, area.y + 1)};
    }
    PixelRect below = boxFor(whole, area.x, area.bottom() + 1);
    if (below.bottom() > bounds.bottom()) below.y = area.y - kLabelHeight - 1;
    return EditLabel{whole, Within(below, bounds)};
}

std::optional<PixelRect> OutsideMark(const EditItem& item) {
    const PixelRect& window = item.window;
    if (!Intersect(item.area, window).empty() || window.empty()) return std::nullopt;
    const int32_t centreX = item.area.x + item.area.width / 2;
    const int32_t centreY = item.area.y + item.area.height / 2;
    const int32_t edgeX = std::clamp(centreX, window.x, window.right() - 1);
    const int32_t edgeY = std::clamp(centreY, window.y, window.bottom() - 1);
    const PixelRect mark{edgeX - kOutsideMarkSide / 2, edgeY - kOutsideMarkSide / 2, kOutsideMarkSide, kOutsideMarkSide};
    return Intersect(Within(mark, window), window);
}

void DrawEditOverlay(Canvas& canvas, TextRenderer& text, const PanelView& view, std::optional<int> selectedLine,
                     bool labels) {
    const auto widthOf = [&](const std::string& label) { return text.Width(label, kLabelHeight); };
    const auto draw = [&](const EditItem& item, bool selected) {
        const Rgba colour = selected ? kSelected : kOutline;
        const PixelRect& area = item.area;
        canvas.Outline(area, canvas.bounds(), colour);
        if (const std::optional<PixelRect> mark = OutsideMark(item)) canvas.Fill(Intersect(*mark, canvas.bounds()), colour);
        if (labels) {
            const EditLabel label = PlaceLabel(item, widthOf, canvas.bounds());
            const PixelRect inner{label.box.x + kLabelPadding, label.box.y, label.box.width - kLabelPadding, label.box.height};
            canvas.Fill(Intersect(label.box, canvas.bounds()), kLabelBack);
            text.Draw(canvas, inner, canvas.bounds(), label.text, TextStyle{colour, kLabelBack, false, true});
        }
        if (selected) {
            canvas.Fill(PixelRect{area.right() - kResizeHandle, area.bottom() - kResizeHandle, kResizeHandle, kResizeHandle},
                        colour);
        }
    };
    for (const EditItem& item : view.items) {
        if (item.line != selectedLine) draw(item, false);
    }
    // The selected item's marks and label stand over the others.
    if (const EditItem* selected = selectedLine ? view.ItemOf(*selectedLine) : nullptr) draw(*selected, true);
}

}  // namespace bench

/*
 * Places and draws the edit mode's outlines, marks and labels over the panel. DrawEditOverlay
 * outlines the items first, then the selected one again with its handle, and last the labels, so
 * that text lies on top. It asks PlaceLabels where the labels go, which asks PlaceLabel for one
 * item at a time and drops those that would overlap. The placing functions keep no state and
 * measure text through the caller's widthOf, so they need no canvas.
 */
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
    // The lower bound is applied last, so a box larger than bounds starts at their left or top and
    // sticks out at the far side. With bounds from 0 to 100, a box 30 wide at 90 moves to 70.
    box.x = std::max(bounds.x, std::min(box.x, bounds.right() - box.width));
    box.y = std::max(bounds.y, std::min(box.y, bounds.bottom() - box.height));
    return box;
}

}  // namespace

EditLabel PlaceLabel(const EditItem& item, const std::function<int32_t(const std::string&)>& widthOf,
                     const PixelRect& bounds) {
    const PixelRect& area = item.area;
    const auto boxFor = [&](const std::vector<std::string>& lines, int32_t x, int32_t y) {
        int32_t widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, widthOf(line));
        return PixelRect{x, y, widest + 2 * kLabelPadding, static_cast<int32_t>(lines.size()) * kLabelHeight};
    };
    // Inside: one pixel in from the outline on every side.
    const auto inside = [&](const std::vector<std::string>& lines) -> std::optional<EditLabel> {
        const PixelRect box = boxFor(lines, area.x + 1, area.y + 1);
        // The 2 is the one-pixel gap on both sides: one line, 16 high, needs an area at least 18
        // high.
        if (box.width > area.width - 2 || box.height > area.height - 2) return std::nullopt;
        return EditLabel{lines, box};
    };
    const std::string whole = PanelEditor::Label(item);
    if (std::optional<EditLabel> label = inside({whole})) return *label;
    // The name, shortened where it must be, and a shortened name that fits.
    std::vector<std::string> names{item.name};
    // The test sees keep before it is lowered, so "abcdef" adds "abcde.." and "abcd..", longest
    // first, and a name of four characters or fewer adds nothing.
    for (size_t keep = item.name.size(); keep-- > kShortestName;) names.push_back(item.name.substr(0, keep) + kShortened);
    for (const std::string& name : names) {
        if (std::optional<EditLabel> label = inside({PanelEditor::Label(item, name)})) return *label;
    }
    const std::vector<std::string> numbers{"line " + std::to_string(item.line), PanelEditor::Position(item),
                                           PanelEditor::Size(item)};
    for (const std::string& name : names) {
        std::vector<std::string> stacked{name};
        stacked.insert(stacked.end(), numbers.begin(), numbers.end());
        // Four rows of 16 pixels need an area at least 66 high; the names are tried longest first,
        // so the least shortened one that fits wins.
        if (std::optional<EditLabel> label = inside(stacked)) return *label;
    }
    PixelRect below = boxFor({whole}, area.x, area.bottom() + 1);
    // No room under the item, so the label goes above it, one pixel clear of the area; Within then
    // pulls it back from the panel's other edges.
    if (below.bottom() > bounds.bottom()) below.y = area.y - kLabelHeight - 1;
    return EditLabel{{whole}, Within(below, bounds)};
}

std::optional<PixelRect> OutsideMark(const EditItem& item) {
    const PixelRect& window = item.window;
    // An empty window has no edge to mark, and std::clamp below needs a low bound that is not
    // above its high one.
    if (!Intersect(item.area, window).empty() || window.empty()) return std::nullopt;
    const int32_t centreX = item.area.x + item.area.width / 2;
    const int32_t centreY = item.area.y + item.area.height / 2;
    // The last pixel inside is right() - 1. For a window from 100 to 300 and an item centred at
    // 400 this gives 299; the mark then starts at 294 and Within moves it to 290.
    const int32_t edgeX = std::clamp(centreX, window.x, window.right() - 1);
    const int32_t edgeY = std::clamp(centreY, window.y, window.bottom() - 1);
    const PixelRect mark{edgeX - kOutsideMarkSide / 2, edgeY - kOutsideMarkSide / 2, kOutsideMarkSide, kOutsideMarkSide};
    // A window narrower or lower than the mark cannot hold it even when moved, so the rest is cut
    // off.
    return Intersect(Within(mark, window), window);
}

std::vector<EditLabel> PlaceLabels(const PanelView& view, std::optional<int> selectedLine,
                                   const std::function<int32_t(const std::string&)>& widthOf, const PixelRect& bounds) {
    std::vector<EditLabel> labels;
    for (const EditItem& item : view.items) {
        // An empty selectedLine equals no line number, so with nothing selected no item is
        // skipped.
        if (item.line == selectedLine) continue;
        EditLabel label = PlaceLabel(item, widthOf, bounds);
        // Earlier items in the view win: a label is tested against those already kept, not against
        // ones that were dropped.
        const bool covers = std::any_of(labels.begin(), labels.end(),
                                        [&](const EditLabel& placed) { return !Intersect(placed.box, label.box).empty(); });
        if (!covers) labels.push_back(std::move(label));
    }
    // Added without the overlap test, so the selected item keeps its label; DrawEditOverlay relies
    // on it being the last entry.
    if (const EditItem* selected = selectedLine ? view.ItemOf(*selectedLine) : nullptr) {
        labels.push_back(PlaceLabel(*selected, widthOf, bounds));
    }
    return labels;
}

void DrawEditOverlay(Canvas& canvas, TextRenderer& text, const PanelView& view, std::optional<int> selectedLine,
                     bool labels) {
    const EditItem* selected = selectedLine ? view.ItemOf(*selectedLine) : nullptr;
    for (const EditItem& item : view.items) {
        // Compared by address, so the items must be walked in the same view that ItemOf was asked
        // on.
        const Rgba colour = &item == selected ? kSelected : kOutline;
        canvas.Outline(item.area, canvas.bounds(), colour);
        if (const std::optional<PixelRect> mark = OutsideMark(item)) canvas.Fill(Intersect(*mark, canvas.bounds()), colour);
    }
    if (selected != nullptr) {
        // Over the outlines of the items it lies under.
        const PixelRect& area = selected->area;
        canvas.Outline(area, canvas.bounds(), kSelected);
        canvas.Fill(PixelRect{area.right() - kResizeHandle, area.bottom() - kResizeHandle, kResizeHandle, kResizeHandle},
                    kSelected);
    }
    if (!labels) return;
    const auto widthOf = [&](const std::string& label) { return text.Width(label, kLabelHeight); };
    const std::vector<EditLabel> placed = PlaceLabels(view, selectedLine, widthOf, canvas.bounds());
    for (size_t i = 0; i < placed.size(); ++i) {
        const EditLabel& label = placed[i];
        // PlaceLabels puts the selected item's label at the end, so the last index is the one to
        // highlight, provided something is selected.
        const Rgba colour = selected != nullptr && i + 1 == placed.size() ? kSelected : kOutline;
        canvas.Fill(Intersect(label.box, canvas.bounds()), kLabelBack);
        for (size_t row = 0; row < label.lines.size(); ++row) {
            // The text starts one padding in from the left, and the width is less by that padding
            // so that the row ends at the label's right edge.
            const PixelRect box{label.box.x + kLabelPadding, label.box.y + static_cast<int32_t>(row) * kLabelHeight,
                                label.box.width - kLabelPadding, kLabelHeight};
            text.Draw(canvas, box, canvas.bounds(), label.lines[row], TextStyle{colour, kLabelBack, false, true});
        }
    }
}

}  // namespace bench

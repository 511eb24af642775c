/*
 * Turns presses, drags, nudges and key walks in edit mode into new places for the panel file's
 * lines. PanelView is a snapshot of the laid out panel, and the editor remembers its selection by
 * line number, so it can look the item up in a newer view. A drag runs from Press through DragTo
 * to Release. DragTo only proposes a place: the caller has to apply it and pass a view that shows
 * it, since Release compares that view with the area held at the press.
 */
#include "bench/live/PanelEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bench/panel/Panel.h"

namespace bench {

namespace {

bool Same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Rounds down also below zero, for a positive divisor: -3 by 10 gives -1, where plain division
// gives 0. Items left of or above their window's origin need this to snap evenly.
int32_t FloorDiv(int32_t value, int32_t by) { return value / by - (value % by < 0 ? 1 : 0); }

// The grid line nearest to a number.
int32_t Snap(int32_t units) { return FloorDiv(units + kGridUnits / 2, kGridUnits) * kGridUnits; }

// A size on the grid, never below one grid step.
int32_t SnapSize(int32_t units) { return std::max(kGridUnits, Snap(units)); }

// A nudge of `by` units on the grid: to the next grid line that way, or,
// for a step of more than one grid, that many grid lines on.
int32_t GridStep(int32_t units, int32_t by) {
    // No step on this axis leaves it alone, so a sideways nudge does not pull an off-grid item up
    // or down.
    if (by == 0) return units;
    const int32_t lines = std::max(1, std::abs(by) / kGridUnits);
    if (by > 0) return (FloorDiv(units, kGridUnits) + lines) * kGridUnits;
    // Rounds up before stepping back, so an off-grid number stops at the line just below it: on a
    // grid of 10, both 13 and 20 go to 10 for a step of -1.
    return (FloorDiv(units + kGridUnits - 1, kGridUnits) - lines) * kGridUnits;
}

}  // namespace

PanelView PanelView::Of(const Panel& panel) {
    PanelView view;
    for (const Placeholder& placeholder : panel.placeholders()) {
        view.items.push_back(EditItem{placeholder.name, placeholder.line, placeholder.area, panel.FaceArea(placeholder.face),
                                      panel.faces()[placeholder.face].window});
    }
    for (const Panel::Gauge& gauge : panel.gauges()) {
        // A gauge without a placement check has no line to edit here, so it stays out of the view
        // and cannot be selected.
        if (!gauge.placement.check) continue;
        const PlacementCheck& check = *gauge.placement.check;
        view.items.push_back(
            EditItem{check.name, check.line, Panel::Drawn(gauge), panel.FaceArea(check.face), panel.faces()[check.face].window});
    }
    for (size_t i = 0; i < panel.faces().size(); ++i) {
        const WindowFace& face = panel.faces()[i];
        view.windows.push_back(EditWindow{face.title.empty() ? "window" : face.title, panel.FaceArea(i), face.window});
    }
    return view;
}

const EditItem* PanelView::ItemOf(int line) const {
    const auto item = std::find_if(items.begin(), items.end(), [&](const EditItem& each) { return each.line == line; });
    return item != items.end() ? &*item : nullptr;
}

const EditWindow* PanelView::WindowUnder(int32_t x, int32_t y) const {
    // Searched from the back, so the later window wins where two overlap. Testing before the
    // decrement lets the unsigned index stop at 0.
    for (size_t i = windows.size(); i-- > 0;) {
        if (windows[i].area.Contains(x, y)) return &windows[i];
    }
    return nullptr;
}

std::optional<WindowPoint> PanelView::WindowAt(int32_t x, int32_t y) const {
    const EditWindow* window = WindowUnder(x, y);
    if (window == nullptr) return std::nullopt;
    return WindowPoint{window->index, x - window->area.x, y - window->area.y};
}

std::string PanelView::Readout(int32_t x, int32_t y) const {
    const std::string panel = "panel " + std::to_string(x) + ", " + std::to_string(y);
    const EditWindow* window = WindowUnder(x, y);
    if (window == nullptr) return panel;
    return window->name + " " + std::to_string(x - window->area.x) + ", " + std::to_string(y - window->area.y) + " (" +
           panel + ")";
}

bool PanelEditor::OnHandle(const PanelView& view, int32_t x, int32_t y) const {
    const EditItem* item = selected_ ? view.ItemOf(*selected_) : nullptr;
    if (item == nullptr) return false;
    const PixelRect& area = item->area;
    const PixelRect handle{area.right() - kResizeHandle, area.bottom() - kResizeHandle, kResizeHandle, kResizeHandle};
    return handle.Contains(x, y);
}

void PanelEditor::Press(const PanelView& view, int32_t x, int32_t y) {
    drag_ = Drag::None;
    pastThreshold_ = false;
    // The selected item's handle comes before the items themselves, so it can be caught even where
    // another item covers it.
    if (OnHandle(view, x, y)) {
        drag_ = Drag::Resize;
    } else {
        selected_.reset();
        for (size_t i = view.items.size(); i-- > 0;) {
            if (!view.items[i].area.Contains(x, y)) continue;
            selected_ = view.items[i].line;
            drag_ = Drag::Move;
            break;
        }
    }
    if (!selected_) return;
    grabX_ = x;
    grabY_ = y;
    // The line was found in this same view just now, so ItemOf cannot give null. DragTo measures
    // from this area, and so rounding does not add up from one move to the next.
    grabbed_ = view.ItemOf(*selected_)->area;
}

std::optional<LinePlace> PanelEditor::DragTo(const PanelView& view, int32_t x, int32_t y, bool keepAspect) {
    const EditItem* item = drag_ != Drag::None && selected_ ? view.ItemOf(*selected_) : nullptr;
    if (item == nullptr) return std::nullopt;
    // Once passed, the threshold stays passed for the rest of the drag, so the item can be brought
    // back close to where it started.
    pastThreshold_ = pastThreshold_ || std::abs(x - grabX_) > kDragThreshold || std::abs(y - grabY_) > kDragThreshold;
    if (!pastThreshold_) return std::nullopt;
    PixelRect area = grabbed_;
    if (drag_ == Drag::Move) {
        area.x += x - grabX_;
        area.y += y - grabY_;
        if (grid_) {
            // The grid starts at the window's corner, not the panel's: with a grid of 10 and a
            // window at 5, an x of 28 is 23 inside it and snaps to 25.
            area.x = item->window.x + Snap(area.x - item->window.x);
            area.y = item->window.y + Snap(area.y - item->window.y);
        }
    } else {
        area.width = std::max(1, grabbed_.width + x - grabX_);
        area.height = std::max(1, grabbed_.height + y - grabY_);
        if (grid_) area.width = SnapSize(area.width);
        if (keepAspect) {
            // The ratio is that of the area at the press: 200 by 100 widened to 250 becomes 125
            // high. With the grid on, the height is snapped afterwards, so the ratio then holds
            // only roughly.
            area.height = std::max(1, static_cast<int32_t>(std::lround(static_cast<double>(area.width) *
                                                                       grabbed_.height / grabbed_.width)));
        }
        if (grid_) area.height = SnapSize(area.height);
    }
    // Compared with the view and not with the press, so dragging back to the start still gives a
    // place to apply.
    if (Same(area, item->area)) return std::nullopt;
    return LinePlace{item->line, area};
}

std::optional<ItemEdit> PanelEditor::Release(const PanelView& view) {
    const Drag drag = drag_;
    drag_ = Drag::None;
    const EditItem* item = drag != Drag::None && selected_ ? view.ItemOf(*selected_) : nullptr;
    // A plain click, or a drag that ends where it began, gives no edit.
    if (item == nullptr || Same(item->area, grabbed_)) return std::nullopt;
    return ItemEdit{item->line, grabbed_, item->area};
}

std::optional<ItemEdit> PanelEditor::Nudge(const PanelView& view, int32_t dx, int32_t dy) const {
    const EditItem* item = selected_ && drag_ == Drag::None ? view.ItemOf(*selected_) : nullptr;
    if (item == nullptr || (dx == 0 && dy == 0)) return std::nullopt;
    PixelRect after = item->area;
    if (grid_) {
        after.x = item->window.x + GridStep(after.x - item->window.x, dx);
        after.y = item->window.y + GridStep(after.y - item->window.y, dy);
    } else {
        after.x += dx;
        after.y += dy;
    }
    return ItemEdit{item->line, item->area, after};
}

void PanelEditor::Walk(const PanelView& view, bool forward) {
    if (dragging() || view.items.empty()) return;
    std::vector<int> lines;
    for (const EditItem& item : view.items) lines.push_back(item.line);
    std::sort(lines.begin(), lines.end());
    const auto at = selected_ ? std::find(lines.begin(), lines.end(), *selected_) : lines.end();
    // With nothing selected, or a selected line no longer in the view, the walk enters at the
    // first or last line. It follows the order of the file's lines, not that of the view's items.
    if (at == lines.end()) {
        selected_ = forward ? lines.front() : lines.back();
    } else if (forward) {
        selected_ = std::next(at) != lines.end() ? *std::next(at) : lines.front();
    } else {
        selected_ = at != lines.begin() ? *std::prev(at) : lines.back();
    }
}

std::string PanelEditor::Position(const EditItem& item) {
    return std::to_string(item.area.x - item.window.x) + ", " + std::to_string(item.area.y - item.window.y);
}

std::string PanelEditor::Size(const EditItem& item) {
    return std::to_string(item.area.width) + " x " + std::to_string(item.area.height);
}

std::string PanelEditor::Label(const EditItem& item, const std::string& name) {
    return name + ", line " + std::to_string(item.line) + ": " + Position(item) + ", " + Size(item);
}

std::string PanelEditor::StatusLine(const EditItem& item, const std::string& window) {
    return Label(item) + " in " + window;
}

}  // namespace bench

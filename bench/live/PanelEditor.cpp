#include "bench/live/PanelEditor.h"

#include <algorithm>
#include <cmath>

#include "bench/panel/Panel.h"

namespace bench {

namespace {

bool Same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

PanelView PanelView::Of(const Panel& panel) {
    PanelView view;
    for (const Placeholder& placeholder : panel.placeholders()) {
        view.items.push_back(EditItem{placeholder.name, placeholder.line, placeholder.area, panel.FaceArea(placeholder.face)});
    }
    for (const Panel::Gauge& gauge : panel.gauges()) {
        if (!gauge.placement.check) continue;
        const PlacementCheck& check = *gauge.placement.check;
        view.items.push_back(EditItem{check.name, check.line, Panel::Drawn(gauge), panel.FaceArea(check.face)});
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
    grabbed_ = view.ItemOf(*selected_)->area;
}

std::optional<LinePlace> PanelEditor::DragTo(const PanelView& view, int32_t x, int32_t y, bool keepAspect) const {
    const EditItem* item = drag_ != Drag::None && selected_ ? view.ItemOf(*selected_) : nullptr;
    if (item == nullptr) return std::nullopt;
    PixelRect area = grabbed_;
    if (drag_ == Drag::Move) {
        area.x += x - grabX_;
        area.y += y - grabY_;
    } else {
        area.width = std::max(1, grabbed_.width + x - grabX_);
        area.height = std::max(1, grabbed_.height + y - grabY_);
        if (keepAspect) {
            area.height = std::max(1, static_cast<int32_t>(std::lround(static_cast<double>(area.width) *
                                                                       grabbed_.height / grabbed_.width)));
        }
    }
    if (Same(area, item->area)) return std::nullopt;
    return LinePlace{item->line, area};
}

std::optional<ItemEdit> PanelEditor::Release(const PanelView& view) {
    const Drag drag = drag_;
    drag_ = Drag::None;
    const EditItem* item = drag != Drag::None && selected_ ? view.ItemOf(*selected_) : nullptr;
    if (item == nullptr || Same(item->area, grabbed_)) return std::nullopt;
    return ItemEdit{item->line, grabbed_, item->area};
}

std::optional<ItemEdit> PanelEditor::Nudge(const PanelView& view, int32_t dx, int32_t dy) const {
    const EditItem* item = selected_ && drag_ == Drag::None ? view.ItemOf(*selected_) : nullptr;
    if (item == nullptr || (dx == 0 && dy == 0)) return std::nullopt;
    PixelRect after = item->area;
    after.x += dx;
    after.y += dy;
    return ItemEdit{item->line, item->area, after};
}

std::string PanelEditor::Label(const EditItem& item) {
    const int32_t x = item.area.x - item.window.x;
    const int32_t y = item.area.y - item.window.y;
    return item.name + ", line " + std::to_string(item.line) + ": " + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(item.area.width) + " x " + std::to_string(item.area.height);
}

}  // namespace bench

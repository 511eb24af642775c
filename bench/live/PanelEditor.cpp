#include "bench/live/PanelEditor.h"

#include <algorithm>
#include <cmath>

#include "bench/panel/Panel.h"

namespace bench {

PanelEditor PanelEditor::Of(const Panel& panel, std::vector<EditTarget>& targets) {
    std::vector<EditItem> items;
    targets.clear();
    for (size_t i = 0; i < panel.placeholders().size(); ++i) {
        const Placeholder& placeholder = panel.placeholders()[i];
        items.push_back(EditItem{placeholder.name, placeholder.line, placeholder.area, panel.FaceArea(placeholder.face)});
        targets.push_back(EditTarget{false, i});
    }
    for (size_t i = 0; i < panel.gauges().size(); ++i) {
        const Panel::Gauge& gauge = panel.gauges()[i];
        if (!gauge.placement.check) continue;
        const PlacementCheck& check = *gauge.placement.check;
        items.push_back(EditItem{check.name, check.line, Panel::Drawn(gauge), panel.FaceArea(check.face)});
        targets.push_back(EditTarget{true, i});
    }
    std::vector<EditWindow> windows;
    for (size_t i = 0; i < panel.faces().size(); ++i) {
        const WindowFace& face = panel.faces()[i];
        windows.push_back(EditWindow{face.title.empty() ? "window" : face.title, panel.FaceArea(i), face.window});
    }
    return PanelEditor(std::move(items), std::move(windows));
}

void PanelEditor::Select(std::optional<int> line) {
    selected_.reset();
    for (size_t i = 0; line && i < items_.size(); ++i) {
        if (items_[i].line == *line) selected_ = i;
    }
}

bool PanelEditor::OnHandle(int32_t x, int32_t y) const {
    if (!selected_) return false;
    const PixelRect& area = items_[*selected_].area;
    const PixelRect handle{area.right() - kResizeHandle, area.bottom() - kResizeHandle, kResizeHandle, kResizeHandle};
    return handle.Contains(x, y);
}

void PanelEditor::Press(int32_t x, int32_t y) {
    drag_ = Drag::None;
    if (OnHandle(x, y)) {
        drag_ = Drag::Resize;
    } else {
        selected_.reset();
        for (size_t i = items_.size(); i-- > 0;) {
            if (!items_[i].area.Contains(x, y)) continue;
            selected_ = i;
            drag_ = Drag::Move;
            break;
        }
    }
    if (!selected_) return;
    grabX_ = x;
    grabY_ = y;
    grabbed_ = items_[*selected_].area;
}

std::optional<size_t> PanelEditor::DragTo(int32_t x, int32_t y, bool keepAspect) {
    if (drag_ == Drag::None || !selected_) return std::nullopt;
    EditItem& item = items_[*selected_];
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
    if (area.x == item.area.x && area.y == item.area.y && area.width == item.area.width &&
        area.height == item.area.height) {
        return std::nullopt;
    }
    item.area = area;
    return selected_;
}

std::optional<ItemEdit> PanelEditor::Release() {
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::None || !selected_) return std::nullopt;
    const PixelRect& area = items_[*selected_].area;
    const bool same = area.x == grabbed_.x && area.y == grabbed_.y && area.width == grabbed_.width &&
                      area.height == grabbed_.height;
    if (same) return std::nullopt;
    return ItemEdit{*selected_, grabbed_, area};
}

std::optional<ItemEdit> PanelEditor::Nudge(int32_t dx, int32_t dy) {
    if (!selected_ || drag_ != Drag::None || (dx == 0 && dy == 0)) return std::nullopt;
    EditItem& item = items_[*selected_];
    const PixelRect before = item.area;
    item.area.x += dx;
    item.area.y += dy;
    return ItemEdit{*selected_, before, item.area};
}

std::string PanelEditor::Label(const EditItem& item) {
    const int32_t x = item.area.x - item.window.x;
    const int32_t y = item.area.y - item.window.y;
    return item.name + ", line " + std::to_string(item.line) + ": " + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(item.area.width) + " x " + std::to_string(item.area.height);
}

std::optional<size_t> PanelEditor::WindowUnder(int32_t x, int32_t y) const {
    for (size_t i = windows_.size(); i-- > 0;) {
        if (windows_[i].area.Contains(x, y)) return i;
    }
    return std::nullopt;
}

std::optional<WindowPoint> PanelEditor::WindowAt(int32_t x, int32_t y) const {
    const std::optional<size_t> under = WindowUnder(x, y);
    if (!under) return std::nullopt;
    const EditWindow& window = windows_[*under];
    return WindowPoint{window.index, x - window.area.x, y - window.area.y};
}

std::string PanelEditor::Readout(int32_t x, int32_t y) const {
    const std::string panel = "panel " + std::to_string(x) + ", " + std::to_string(y);
    const std::optional<size_t> under = WindowUnder(x, y);
    if (!under) return panel;
    const EditWindow& window = windows_[*under];
    return window.name + " " + std::to_string(x - window.area.x) + ", " + std::to_string(y - window.area.y) + " (" +
           panel + ")";
}

}  // namespace bench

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
        items.push_back(EditItem{placeholder.name, placeholder.line, placeholder.area, panel.FaceArea(placeholder.face),
                                 false});
        targets.push_back(EditTarget{false, i});
    }
    for (size_t i = 0; i < panel.gauges().size(); ++i) {
        const Panel::Gauge& gauge = panel.gauges()[i];
        if (!gauge.placement.check) continue;
        const PlacementCheck& check = *gauge.placement.check;
        items.push_back(EditItem{check.name, check.line,
                                 Panel::Drawn(gauge),
                                 panel.FaceArea(check.face), check.size.has_value()});
        targets.push_back(EditTarget{true, i});
    }
    std::vector<EditWindow> windows;
    for (size_t i = 0; i < panel.faces().size(); ++i) {
        const std::string& title = panel.faces()[i].title;
        windows.push_back(EditWindow{title.empty() ? "window" : title, panel.FaceArea(i)});
    }
    return PanelEditor(std::move(items), std::move(windows));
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
    grabbedResized_ = items_[*selected_].resized;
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
    item.resized = grabbedResized_ || drag_ == Drag::Resize;
    return selected_;
}

std::optional<size_t> PanelEditor::Release() {
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::None || !selected_) return std::nullopt;
    const EditItem& item = items_[*selected_];
    const bool same = item.area.x == grabbed_.x && item.area.y == grabbed_.y && item.area.width == grabbed_.width &&
                      item.area.height == grabbed_.height;
    if (same) return std::nullopt;
    done_.push_back(ItemEdit{*selected_, grabbed_, item.area, item.resized && !grabbedResized_});
    undone_.clear();
    return selected_;
}

std::optional<size_t> PanelEditor::Apply(size_t index, PixelRect area, bool resized) {
    EditItem& item = items_[index];
    const PixelRect before = item.area;
    const bool wasResized = item.resized;
    item.area = area;
    item.resized = wasResized || resized;
    done_.push_back(ItemEdit{index, before, area, item.resized && !wasResized});
    undone_.clear();
    return index;
}

std::optional<size_t> PanelEditor::Nudge(int32_t dx, int32_t dy) {
    if (!selected_ || drag_ != Drag::None) return std::nullopt;
    PixelRect area = items_[*selected_].area;
    area.x += dx;
    area.y += dy;
    return Apply(*selected_, area, false);
}

std::optional<size_t> PanelEditor::Step(std::vector<ItemEdit>& from, std::vector<ItemEdit>& to, bool forward) {
    if (from.empty() || drag_ != Drag::None) return std::nullopt;
    const ItemEdit edit = from.back();
    from.pop_back();
    to.push_back(edit);
    EditItem& item = items_[edit.item];
    item.area = forward ? edit.after : edit.before;
    if (edit.resized) item.resized = forward;
    return edit.item;
}

std::optional<size_t> PanelEditor::Undo() { return Step(done_, undone_, false); }

std::optional<size_t> PanelEditor::Redo() { return Step(undone_, done_, true); }

std::optional<size_t> PanelEditor::Discard() {
    const std::optional<size_t> item = Undo();
    if (item) undone_.pop_back();
    return item;
}

std::string PanelEditor::Label(const EditItem& item) {
    const int32_t x = item.area.x - item.window.x;
    const int32_t y = item.area.y - item.window.y;
    return item.name + ", line " + std::to_string(item.line) + ": " + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(item.area.width) + " x " + std::to_string(item.area.height);
}

std::string PanelEditor::Readout(int32_t x, int32_t y) const {
    const std::string panel = "panel " + std::to_string(x) + ", " + std::to_string(y);
    for (size_t i = windows_.size(); i-- > 0;) {
        const PixelRect& area = windows_[i].area;
        if (!area.Contains(x, y)) continue;
        return windows_[i].section + " " + std::to_string(x - area.x) + ", " + std::to_string(y - area.y) + " (" + panel + ")";
    }
    return panel;
}

}  // namespace bench

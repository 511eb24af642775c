#pragma once
// Edit mode of the live panel, as logic without a window: the gauge lines
// a designer can move and size (our gauges and the placeholders alike) as
// the panel shows them now, the one selected, and the drag under way.
//
// A gauge line is known by its line number in the panel file, from the
// file's text to the window: the editor selects a line, a drag places a
// line, an edit names a line. Where a line lies is the panel's alone: the
// editor reads the items from the panel as it is (PanelView::Of), a drag
// under way is placed on the panel, and a finished drag or nudge is handed
// out as one edit of a line's area, which the panel file's text takes
// (PanelEdits, which keeps the one history) before the panel is laid out
// from it again. One unit of a window's size_mm is one panel pixel, so an
// edit in pixels is an edit of the line's numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/PixelRect.h"

namespace bench {

class Panel;

struct EditItem {
    std::string name;  // the line's own name: "module!gauge", or the module
    int line;          // in the panel file
    PixelRect area;    // on the panel: its place and its size
    PixelRect window;  // its window on the panel, whose top left corner is the line's 0, 0
    size_t fileWindow = 0;  // its window among the panel file's windows
};

// A window of the panel file, as the readout names it.
struct EditWindow {
    std::string name;  // its title, or "window"
    PixelRect area;    // on the panel
    size_t index;      // among the panel file's windows
};

// A panel pixel in the units of the window under it.
struct WindowPoint {
    size_t window;  // among the panel file's windows
    int32_t x;
    int32_t y;
};

// The gauge lines and windows of a panel laid out from a file, as it is
// now: items in drawing order, the last on top.
struct PanelView {
    std::vector<EditItem> items;
    std::vector<EditWindow> windows;

    // The placeholders, then the gauges drawn over them.
    static PanelView Of(const Panel& panel);
    // The item of a line; none for a line the panel does not show.
    const EditItem* ItemOf(int line) const;
    // The window under a panel pixel (the last in the file there) and the
    // pixel in its units; none off every window.
    std::optional<WindowPoint> WindowAt(int32_t x, int32_t y) const;
    // "ADI 14, 30 (panel 300, 62)": where a panel pixel lies in the units
    // of the window under it, and on the canvas.
    std::string Readout(int32_t x, int32_t y) const;

private:
    const EditWindow* WindowUnder(int32_t x, int32_t y) const;
};

// A line given a new area: a step of a drag, or, from before to after, one
// edit.
struct LinePlace {
    int line;
    PixelRect area;
};
struct ItemEdit {
    int line;
    PixelRect before;
    PixelRect after;
    bool resized() const { return before.width != after.width || before.height != after.height; }
};

// The side of the square handle at a selected item's lower right corner that
// a drag resizes it by.
constexpr int32_t kResizeHandle = 8;
// How far, in panel pixels across or down, the pointer goes from the press
// before a drag moves or sizes anything: the hand's jitter while it clicks
// to select is no edit.
constexpr int32_t kDragThreshold = 3;
// With the grid on, drags and nudges put a line's numbers on multiples of
// this many units of its window.
constexpr int32_t kGridUnits = 5;

class PanelEditor {
public:
    // The selected line, which stays selected through every layout that
    // keeps it; none selects nothing.
    std::optional<int> selected() const { return selected_; }
    void Select(std::optional<int> line) { selected_ = line; }

    // A left press at a panel pixel: on the selected item's handle it begins
    // a resize; else it selects the item on top there (the last drawn) and
    // begins a move, or selects nothing.
    void Press(const PanelView& view, int32_t x, int32_t y);
    // The pointer moves with the button down: where the dragged line goes,
    // when that is not where it is; nothing until the pointer has once gone
    // past kDragThreshold from the press. With `keepAspect`, a resize keeps
    // the item's proportions.
    std::optional<LinePlace> DragTo(const PanelView& view, int32_t x, int32_t y, bool keepAspect);
    // The button comes up: the drag as one edit, if it changed anything.
    std::optional<ItemEdit> Release(const PanelView& view);
    // The selected item moved by whole units: one edit. On the grid, each
    // step goes to the next grid line that way.
    std::optional<ItemEdit> Nudge(const PanelView& view, int32_t dx, int32_t dy) const;
    bool dragging() const { return drag_ != Drag::None; }

    // Tab and Shift+Tab: the next line of the view in the file's order
    // (`forward`) or the one before, round at the ends; from none, the first
    // or the last. Covered items and items outside their window are
    // reached too.
    void Walk(const PanelView& view, bool forward);

    // G: the grid of kGridUnits, on or off.
    void ToggleGrid() { grid_ = !grid_; }
    bool grid() const { return grid_; }

    // "Vrex_Blue_ADI!Vrex_ADI, line 12: 10, 20, 276 x 258": the line's name
    // (or `name`, shortened to fit), its line and its numbers in its
    // window's units.
    static std::string Label(const EditItem& item) { return Label(item, item.name); }
    static std::string Label(const EditItem& item, const std::string& name);
    // "10, 20" and "276 x 258": x and y in its window's units, and width x
    // height.
    static std::string Position(const EditItem& item);
    static std::string Size(const EditItem& item);
    // The status line of the selected item: its label and its window,
    // "Vrex_Blue_ADI!Vrex_ADI, line 12: 10, 20, 276 x 258 in [Window01] ADI".
    static std::string StatusLine(const EditItem& item, const std::string& window);

private:
    bool OnHandle(const PanelView& view, int32_t x, int32_t y) const;

    std::optional<int> selected_;
    bool grid_ = false;
    enum class Drag { None, Move, Resize } drag_ = Drag::None;
    bool pastThreshold_ = false;  // the drag has moved the pointer far enough to edit
    int32_t grabX_ = 0;  // the press, and the area when it began
    int32_t grabY_ = 0;
    PixelRect grabbed_{0, 0, 0, 0};
};

}  // namespace bench

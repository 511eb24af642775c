#pragma once
// Edit mode of the live panel, as logic without a window: the gauge lines
// a designer can move and size (our gauges and the placeholders alike), the
// one selected, and the drag under way. A finished drag or nudge is handed
// out as one edit of an item's area; the panel file's text takes it
// (PanelEdits, which keeps the one history that undo and redo walk) and the
// panel is laid out from that text again, with a new editor over it. One
// unit of a window's size_mm is one panel pixel, so an edit in pixels is an
// edit of the line's numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/PixelRect.h"

namespace bench {

struct EditItem {
    std::string name;  // the line's own name: "module!gauge", or the module
    int line;          // in the panel file
    PixelRect area;    // on the panel: its place and its size
    PixelRect window;  // its window on the panel, whose top left corner is the line's 0, 0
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

// One edit of an item: its area before and after.
struct ItemEdit {
    size_t item;
    PixelRect before;
    PixelRect after;
    bool resized() const { return before.width != after.width || before.height != after.height; }
};

// The side of the square handle at a selected item's lower right corner that
// a drag resizes it by.
constexpr int32_t kResizeHandle = 8;

class Panel;

// Where an editor item lies in the panel: a gauge or a placeholder, by its
// index in the panel's list.
struct EditTarget {
    bool gauge;
    size_t index;
};

class PanelEditor {
public:
    // The items in drawing order: the last lies on top.
    PanelEditor(std::vector<EditItem> items, std::vector<EditWindow> windows)
        : items_(std::move(items)), windows_(std::move(windows)) {}
    // The gauge lines of a panel laid out from a file: its placeholders, then
    // its gauges drawn over them; each item's target in `targets`.
    static PanelEditor Of(const Panel& panel, std::vector<EditTarget>& targets);

    const std::vector<EditItem>& items() const { return items_; }
    std::optional<size_t> selected() const { return selected_; }
    // Selects the item of a line of the panel file; none selects nothing.
    void Select(std::optional<int> line);

    // A left press at a panel pixel: on the selected item's handle it begins
    // a resize; else it selects the item on top there (the last drawn) and
    // begins a move, or selects nothing.
    void Press(int32_t x, int32_t y);
    // The pointer moves with the button down: the item follows. With
    // `keepAspect`, a resize keeps the item's proportions.
    // Returns the item whose area changed.
    std::optional<size_t> DragTo(int32_t x, int32_t y, bool keepAspect);
    // The button comes up: the drag as one edit, if it changed anything.
    std::optional<ItemEdit> Release();
    // The selected item moved by whole units: one edit.
    std::optional<ItemEdit> Nudge(int32_t dx, int32_t dy);

    // "Vrex_Blue_ADI!Vrex_ADI, line 12: 10, 20, 276 x 258": the line's name,
    // its line and its numbers in its window's units.
    static std::string Label(const EditItem& item);
    // The window under a panel pixel (the last in the file there) and the
    // pixel in its units; none off every window.
    std::optional<WindowPoint> WindowAt(int32_t x, int32_t y) const;
    // "ADI 14, 30 (panel 300, 62)": where a panel pixel lies in the units
    // of the window under it, and on the canvas.
    std::string Readout(int32_t x, int32_t y) const;

private:
    bool OnHandle(int32_t x, int32_t y) const;
    // The last of the windows that holds a panel pixel, in windows_.
    std::optional<size_t> WindowUnder(int32_t x, int32_t y) const;

    std::vector<EditItem> items_;
    std::vector<EditWindow> windows_;
    std::optional<size_t> selected_;
    enum class Drag { None, Move, Resize } drag_ = Drag::None;
    int32_t grabX_ = 0;  // the press, and the area when it began
    int32_t grabY_ = 0;
    PixelRect grabbed_{0, 0, 0, 0};
};

}  // namespace bench

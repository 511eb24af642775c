// Edit mode's logic without a window: selecting the gauge on top, moving by
// drag and by whole units, resizing by the corner handle with or without
// the aspect, each finished as one edit of a line's area. The view stands
// for the panel: a drag's steps are placed on it, as the session places
// them on the panel.
#include <gtest/gtest.h>

#include "bench/live/EditOverlay.h"
#include "bench/live/PanelEditor.h"

using namespace bench;

namespace {

// A window at 100, 0 holding a placeholder and, partly over it, the ADI.
PanelView View() {
    const PixelRect window{100, 0, 400, 300};
    return PanelView{{EditItem{"Cessna!Airspeed", 7, PixelRect{110, 10, 80, 80}, window},
                      EditItem{"Vrex_Blue_ADI!Vrex_ADI", 8, PixelRect{150, 50, 200, 100}, window}},
                     {EditWindow{"Main", window, 3}}};
}

bool Same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A step of a drag, placed where the panel would place it.
std::optional<int> DragTo(PanelEditor& editor, PanelView& view, int32_t x, int32_t y, bool keepAspect) {
    const std::optional<LinePlace> place = editor.DragTo(view, x, y, keepAspect);
    if (!place) return std::nullopt;
    for (EditItem& item : view.items) {
        if (item.line == place->line) item.area = place->area;
    }
    return place->line;
}

TEST(PanelEditor, APressSelectsTheItemOnTopAndADragMovesItAsOneEdit) {
    PanelView view = View();
    PanelEditor editor;
    editor.Press(view, 160, 60);  // where both lie: the ADI is drawn last
    ASSERT_EQ(editor.selected(), 8);
    EXPECT_EQ(DragTo(editor, view, 170, 65, false), 8);
    EXPECT_EQ(DragTo(editor, view, 175, 70, false), 8);
    EXPECT_FALSE(DragTo(editor, view, 175, 70, false)) << "the line is where the pointer puts it";
    EXPECT_TRUE(Same(view.items[1].area, PixelRect{165, 60, 200, 100}));
    const std::optional<ItemEdit> moved = editor.Release(view);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->line, 8);
    EXPECT_TRUE(Same(moved->before, PixelRect{150, 50, 200, 100})) << "the whole drag is one edit";
    EXPECT_TRUE(Same(moved->after, PixelRect{165, 60, 200, 100}));
    EXPECT_FALSE(moved->resized());
    EXPECT_EQ(PanelEditor::Label(view.items[1]), "Vrex_Blue_ADI!Vrex_ADI, line 8: 65, 60, 200 x 100");

    editor.Press(view, 120, 20);  // the placeholder alone
    EXPECT_EQ(editor.selected(), 7);
    EXPECT_FALSE(editor.Release(view)) << "a click without a move is no edit";
    editor.Press(view, 50, 50);  // off every item
    EXPECT_FALSE(editor.selected());
    EXPECT_FALSE(editor.Nudge(view, 1, 0)) << "nothing selected, nothing nudged";
}

TEST(PanelEditor, TheCornerHandleResizesAndShiftKeepsTheAspect) {
    PanelView view = View();
    PanelEditor editor;
    editor.Select(7);
    editor.Press(view, 188, 88);  // the placeholder's handle, 80 x 80 at 110, 10
    DragTo(editor, view, 208, 98, false);
    EXPECT_TRUE(Same(view.items[0].area, PixelRect{110, 10, 100, 90}));
    DragTo(editor, view, 228, 98, true);
    EXPECT_TRUE(Same(view.items[0].area, PixelRect{110, 10, 120, 120})) << "80 x 80 kept square";
    const std::optional<ItemEdit> resized = editor.Release(view);
    ASSERT_TRUE(resized);
    EXPECT_TRUE(resized->resized()) << "its line gains a width and height";
    EXPECT_TRUE(Same(resized->after, PixelRect{110, 10, 120, 120}));
}

// Every pixel of the handle, its last column and row included, begins a
// resize; and no resize goes below one unit, however far the pointer goes.
TEST(PanelEditor, EveryPixelOfTheHandleResizesAndASizeStaysAtLeastOneUnit) {
    const PixelRect placeholder{110, 10, 80, 80};  // its handle: 182 to 189 across, 82 to 89 down
    const struct {
        int32_t x;
        int32_t y;
    } corners[] = {{182, 82}, {189, 82}, {182, 89}, {189, 89}};
    for (const auto& corner : corners) {
        SCOPED_TRACE(std::to_string(corner.x) + "," + std::to_string(corner.y));
        PanelView view = View();
        PanelEditor editor;
        editor.Select(7);
        editor.Press(view, corner.x, corner.y);
        DragTo(editor, view, corner.x + 5, corner.y + 3, false);
        EXPECT_TRUE(Same(view.items[0].area, PixelRect{110, 10, 85, 83})) << "moved instead of resized";
    }
    for (const bool keepAspect : {false, true}) {
        PanelView view = View();
        PanelEditor editor;
        editor.Select(7);
        editor.Press(view, 185, 85);
        DragTo(editor, view, 185 - 500, 85 - 300, keepAspect);
        EXPECT_TRUE(Same(view.items[0].area, PixelRect{placeholder.x, placeholder.y, 1, 1}))
            << view.items[0].area.width << " x " << view.items[0].area.height;
    }
}

TEST(PanelEditor, ANudgeIsOneEditAndWaitsForADragToEnd) {
    const PanelView view = View();
    PanelEditor editor;
    editor.Select(8);
    const std::optional<ItemEdit> nudged = editor.Nudge(view, -10, 1);
    ASSERT_TRUE(nudged);
    EXPECT_TRUE(Same(nudged->before, PixelRect{150, 50, 200, 100}));
    EXPECT_TRUE(Same(nudged->after, PixelRect{140, 51, 200, 100}));
    editor.Press(view, 160, 60);
    EXPECT_FALSE(editor.Nudge(view, 1, 0)) << "a nudge in the middle of a drag";
    editor.Select(std::nullopt);
    EXPECT_FALSE(editor.selected());
}

TEST(PanelEditor, TheReadoutAndTheWindowUnderAPixelGiveTheWindowsUnits) {
    const PanelView view = View();
    EXPECT_EQ(view.Readout(114, 30), "Main 14, 30 (panel 114, 30)");
    EXPECT_EQ(view.Readout(20, 30), "panel 20, 30");
    const std::optional<WindowPoint> at = view.WindowAt(114, 30);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->window, 3u) << "the file's window, not the editor's";
    EXPECT_EQ(at->x, 14);
    EXPECT_EQ(at->y, 30);
    EXPECT_FALSE(view.WindowAt(20, 30));
}

}  // namespace

namespace {

// A jitter of the hand while it clicks moves nothing; once the pointer has
// gone past the threshold the drag follows it from the press, back within
// the threshold too.
TEST(PanelEditor, ADragEditsOnlyOnceThePointerGoesPastTheThreshold) {
    const struct Row {
        const char* what;
        int32_t pressX;
        int32_t pressY;
        std::vector<std::pair<int32_t, int32_t>> moves;
        PixelRect after;  // the ADI's, or the placeholder's for a press on its handle
        bool edited;
    } rows[] = {
        {"a pixel of jitter", 160, 60, {{161, 60}, {160, 61}, {159, 59}}, {150, 50, 200, 100}, false},
        {"up to the threshold", 160, 60, {{160 + kDragThreshold, 60 - kDragThreshold}}, {150, 50, 200, 100}, false},
        {"past it across", 160, 60, {{161 + kDragThreshold, 60}}, {151 + kDragThreshold, 50, 200, 100}, true},
        {"past it and back", 160, 60, {{160, 61 + kDragThreshold}, {161, 60}}, {151, 50, 200, 100}, true},
        {"jitter on the handle", 188, 88, {{189, 89}}, {110, 10, 80, 80}, false},
        {"a resize past it", 188, 88, {{188, 92}}, {110, 10, 80, 84}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PanelView view = View();
        PanelEditor editor;
        editor.Select(7);
        editor.Press(view, row.pressX, row.pressY);
        for (const auto& [x, y] : row.moves) DragTo(editor, view, x, y, false);
        const EditItem& item = *view.ItemOf(*editor.selected());
        EXPECT_TRUE(Same(item.area, row.after)) << item.area.x << ", " << item.area.y << ", " << item.area.width << " x "
                                                << item.area.height;
        EXPECT_EQ(editor.Release(view).has_value(), row.edited);
    }
}

// With the grid on, a drag puts the line's numbers, in its window's units,
// on the nearest grid line, a size never below one grid, and a nudge goes
// to the next grid line that way (Shift's ten: two grid lines).
TEST(PanelEditor, TheGridSnapsDragsAndNudgesToItsLines) {
    ASSERT_EQ(kGridUnits, 5);
    PanelView view = View();  // the ADI at 50, 50 of its window, which starts at 100, 0
    PanelEditor editor;
    editor.ToggleGrid();
    ASSERT_TRUE(editor.grid());
    editor.Press(view, 160, 60);
    DragTo(editor, view, 172, 67, false);  // to 62, 57
    EXPECT_TRUE(Same(view.items[1].area, PixelRect{160, 55, 200, 100})) << view.items[1].area.x << ", " << view.items[1].area.y;
    ASSERT_TRUE(editor.Release(view));

    editor.Press(view, 357, 152);  // the handle, the ADI at 160, 55 200 x 100
    DragTo(editor, view, 357 + 8, 152 - 103, false);
    EXPECT_EQ(view.items[1].area.width, 210);
    EXPECT_EQ(view.items[1].area.height, kGridUnits) << "below one grid";
    ASSERT_TRUE(editor.Release(view));

    view.items[1].area.x = 152;  // 52 in its window's units, off the grid
    const struct {
        int32_t dx;
        int32_t x;  // after, in the window's units
    } nudges[] = {{1, 55}, {-1, 50}, {10, 60}, {-10, 45}};
    for (const auto& nudge : nudges) {
        SCOPED_TRACE(nudge.dx);
        const std::optional<ItemEdit> nudged = editor.Nudge(view, nudge.dx, 0);
        ASSERT_TRUE(nudged);
        EXPECT_EQ(nudged->after.x - 100, nudge.x);
        EXPECT_EQ(nudged->after.y, view.items[1].area.y) << "a nudge across stays on its row";
    }
    editor.ToggleGrid();
    EXPECT_EQ(editor.Nudge(view, 1, 0)->after.x, 153) << "the grid off";
}

// Tab walks the lines in the file's order whatever the drawing order, the
// covered line and the line outside its window included, round at the
// ends; Shift+Tab walks back.
TEST(PanelEditor, TabWalksTheLinesInTheFilesOrder) {
    const PixelRect window{100, 0, 400, 300};
    const PanelView view{{EditItem{"Covered", 9, PixelRect{110, 10, 80, 80}, window},
                          EditItem{"OnTop", 4, PixelRect{100, 0, 200, 200}, window},
                          EditItem{"Outside", 6, PixelRect{600, 10, 50, 50}, window}},
                         {EditWindow{"Main", window, 0}}};
    const struct {
        bool forward;
        std::vector<int> lines;
    } walks[] = {{true, {4, 6, 9, 4}}, {false, {9, 6, 4, 9}}};
    for (const auto& walk : walks) {
        PanelEditor editor;
        for (const int line : walk.lines) {
            editor.Walk(view, walk.forward);
            EXPECT_EQ(editor.selected(), line) << (walk.forward ? "Tab" : "Shift+Tab");
        }
    }
    PanelEditor dragging;
    dragging.Press(view, 150, 50);
    dragging.Walk(view, true);
    EXPECT_EQ(dragging.selected(), 4) << "a walk in the middle of a drag";
}

// A label's numbers are never cut: the label fits inside its box on one
// line, or shortens its name, or stacks its parts, or stands outside the
// box, below it (above at the panel's foot), moved within the panel.
TEST(EditOverlay, ALabelKeepsItsNumbersWhole) {
    const auto widthOf = [](const std::string& text) { return static_cast<int32_t>(text.size()) * 7; };
    const PixelRect bounds{0, 0, 800, 400};
    const PixelRect window{100, 0, 600, 400};
    const std::string below = "Vrex_Blue_ADI!Vrex_ADI, line 8: ";
    const struct Row {
        const char* what;
        PixelRect area;
        std::vector<std::string> lines;
        int32_t x;
        int32_t y;
    } rows[] = {
        {"whole inside", {100, 0, 400, 100}, {"Vrex_Blue_ADI!Vrex_ADI, line 8: 0, 0, 400 x 100"}, 101, 1},
        {"the name shortened", {100, 0, 260, 100}, {"Vrex_Blue.., line 8: 0, 0, 260 x 100"}, 101, 1},
        {"stacked in a square", {150, 50, 120, 120}, {"Vrex_Blue_ADI!..", "line 8", "50, 50", "120 x 120"}, 151, 51},
        {"below a narrow box", {150, 50, 60, 60}, {below + "50, 50, 60 x 60"}, 150, 111},
        {"below a low box", {150, 50, 400, 10}, {below + "50, 50, 400 x 10"}, 150, 61},
        {"above at the foot", {150, 380, 60, 20}, {below + "50, 380, 60 x 20"}, 150, 380 - kLabelHeight - 1},
        {"moved within at the right", {700, 50, 60, 60}, {below + "600, 50, 60 x 60"}, 800 - 4 - 7 * 48, 111},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const EditItem item{"Vrex_Blue_ADI!Vrex_ADI", 8, row.area, window};
        const EditLabel label = PlaceLabel(item, widthOf, bounds);
        EXPECT_EQ(label.lines, row.lines);
        EXPECT_EQ(label.box.x, row.x);
        EXPECT_EQ(label.box.y, row.y);
        int32_t widest = 0;
        for (const std::string& line : label.lines) widest = std::max(widest, widthOf(line));
        EXPECT_EQ(label.box.width, widest + 4) << "the label's box is cut";
        EXPECT_EQ(label.box.height, static_cast<int32_t>(label.lines.size()) * kLabelHeight);
        EXPECT_EQ(Intersect(label.box, bounds).width, label.box.width) << "off the panel";
    }
}

// A label that would cover one placed before it is left out, unless it is
// the selected line's, which comes last, over the others.
TEST(EditOverlay, ALabelThatWouldCoverAnotherIsLeftOutUnlessSelected) {
    const auto widthOf = [](const std::string& text) { return static_cast<int32_t>(text.size()) * 7; };
    const PixelRect window{100, 0, 600, 400};
    // Both too narrow for their labels, which go below them, side by side.
    const PanelView view{{EditItem{"Left", 7, PixelRect{150, 50, 60, 60}, window},
                          EditItem{"Right", 8, PixelRect{220, 50, 60, 60}, window},
                          EditItem{"Far", 9, PixelRect{150, 200, 400, 100}, window}},
                         {EditWindow{"Main", window, 0}}};
    const auto firstWords = [&](std::optional<int> selected) {
        std::vector<std::string> words;
        for (const EditLabel& label : PlaceLabels(view, selected, widthOf, PixelRect{0, 0, 800, 400})) {
            words.push_back(label.lines.front().substr(0, label.lines.front().find(',')));
        }
        return words;
    };
    EXPECT_EQ(firstWords(std::nullopt), (std::vector<std::string>{"Left", "Far"}));
    EXPECT_EQ(firstWords(8), (std::vector<std::string>{"Left", "Far", "Right"}));
    EXPECT_EQ(firstWords(7), (std::vector<std::string>{"Right", "Far", "Left"}));
}

// A line wholly outside its window is marked on the window's edge nearest
// it; a line that shows in its window, even in part, is not.
TEST(EditOverlay, ALineOutsideItsWindowIsMarkedAtTheWindowsEdge) {
    const PixelRect window{100, 0, 400, 300};
    const struct Row {
        const char* what;
        PixelRect area;
        std::optional<PixelRect> mark;
    } rows[] = {
        {"inside", {150, 50, 50, 50}, std::nullopt},
        {"partly out", {480, 50, 50, 50}, std::nullopt},
        {"right of it", {600, 100, 40, 40}, PixelRect{490, 115, 10, 10}},
        {"above and left", {0, -200, 20, 20}, PixelRect{100, 0, 10, 10}},
        {"below", {300, 400, 20, 20}, PixelRect{305, 290, 10, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::optional<PixelRect> mark = OutsideMark(EditItem{"Outside", 5, row.area, window});
        ASSERT_EQ(mark.has_value(), row.mark.has_value());
        if (mark) {
            EXPECT_TRUE(Same(*mark, *row.mark)) << mark->x << ", " << mark->y << ", " << mark->width << " x " << mark->height;
        }
    }
}

}  // namespace

// Edit mode's logic without a window: selecting the gauge on top, moving by
// drag and by whole units, resizing by the corner handle with or without
// the aspect, each finished as one edit of a line's area. The view stands
// for the panel: a drag's steps are placed on it, as the session places
// them on the panel.
#include <gtest/gtest.h>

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

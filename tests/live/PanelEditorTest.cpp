// Edit mode's logic without a window: selecting the gauge on top, moving by
// drag and by whole units, resizing by the corner handle with or without
// the aspect, each finished as one edit of an item's area.
#include <gtest/gtest.h>

#include "bench/live/PanelEditor.h"

using namespace bench;

namespace {

// A window at 100, 0 holding a placeholder and, partly over it, the ADI.
PanelEditor Editor() {
    const PixelRect window{100, 0, 400, 300};
    return PanelEditor({EditItem{"Cessna!Airspeed", 7, PixelRect{110, 10, 80, 80}, window},
                        EditItem{"Vrex_Blue_ADI!Vrex_ADI", 8, PixelRect{150, 50, 200, 100}, window}},
                       {EditWindow{"Main", window, 3}});
}

bool Same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(PanelEditor, APressSelectsTheItemOnTopAndADragMovesItAsOneEdit) {
    PanelEditor editor = Editor();
    editor.Press(160, 60);  // where both lie: the ADI is drawn last
    ASSERT_EQ(editor.selected(), 1u);
    EXPECT_EQ(editor.DragTo(170, 65, false), 1u);
    EXPECT_EQ(editor.DragTo(175, 70, false), 1u);
    EXPECT_TRUE(Same(editor.items()[1].area, PixelRect{165, 60, 200, 100}));
    const std::optional<ItemEdit> moved = editor.Release();
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->item, 1u);
    EXPECT_TRUE(Same(moved->before, PixelRect{150, 50, 200, 100})) << "the whole drag is one edit";
    EXPECT_TRUE(Same(moved->after, PixelRect{165, 60, 200, 100}));
    EXPECT_FALSE(moved->resized());
    EXPECT_EQ(PanelEditor::Label(editor.items()[1]), "Vrex_Blue_ADI!Vrex_ADI, line 8: 65, 60, 200 x 100");

    editor.Press(120, 20);  // the placeholder alone
    EXPECT_EQ(editor.selected(), 0u);
    EXPECT_FALSE(editor.Release()) << "a click without a move is no edit";
    editor.Press(50, 50);  // off every item
    EXPECT_FALSE(editor.selected());
    EXPECT_FALSE(editor.Nudge(1, 0)) << "nothing selected, nothing nudged";
}

TEST(PanelEditor, TheCornerHandleResizesAndShiftKeepsTheAspect) {
    PanelEditor editor = Editor();
    editor.Select(7);
    editor.Press(188, 88);  // the placeholder's handle, 80 x 80 at 110, 10
    editor.DragTo(208, 98, false);
    EXPECT_TRUE(Same(editor.items()[0].area, PixelRect{110, 10, 100, 90}));
    editor.DragTo(228, 98, true);
    EXPECT_TRUE(Same(editor.items()[0].area, PixelRect{110, 10, 120, 120})) << "80 x 80 kept square";
    const std::optional<ItemEdit> resized = editor.Release();
    ASSERT_TRUE(resized);
    EXPECT_TRUE(resized->resized()) << "its line gains a width and height";
    EXPECT_TRUE(Same(resized->after, PixelRect{110, 10, 120, 120}));
}

TEST(PanelEditor, ANudgeIsOneEditAndWaitsForADragToEnd) {
    PanelEditor editor = Editor();
    editor.Select(8);
    const std::optional<ItemEdit> nudged = editor.Nudge(-10, 1);
    ASSERT_TRUE(nudged);
    EXPECT_TRUE(Same(nudged->before, PixelRect{150, 50, 200, 100}));
    EXPECT_TRUE(Same(nudged->after, PixelRect{140, 51, 200, 100}));
    editor.Press(160, 60);
    EXPECT_FALSE(editor.Nudge(1, 0)) << "a nudge in the middle of a drag";
    editor.Select(std::nullopt);
    EXPECT_FALSE(editor.selected());
}

TEST(PanelEditor, TheReadoutAndTheWindowUnderAPixelGiveTheWindowsUnits) {
    const PanelEditor editor = Editor();
    EXPECT_EQ(editor.Readout(114, 30), "Main 14, 30 (panel 114, 30)");
    EXPECT_EQ(editor.Readout(20, 30), "panel 20, 30");
    const std::optional<WindowPoint> at = editor.WindowAt(114, 30);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->window, 3u) << "the file's window, not the editor's";
    EXPECT_EQ(at->x, 14);
    EXPECT_EQ(at->y, 30);
    EXPECT_FALSE(editor.WindowAt(20, 30));
}

}  // namespace

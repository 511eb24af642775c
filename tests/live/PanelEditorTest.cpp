// Edit mode's logic without a window: selecting the gauge on top, moving by
// drag and by whole units, resizing by the corner handle with or without
// the aspect, and every edit undone and redone through the session.
#include <gtest/gtest.h>

#include "bench/live/PanelEditor.h"

using namespace bench;

namespace {

// A window at 100, 0 holding a placeholder and, partly over it, the ADI.
PanelEditor Editor() {
    const PixelRect window{100, 0, 400, 300};
    return PanelEditor({EditItem{"Cessna!Airspeed", 7, PixelRect{110, 10, 80, 80}, window, false},
                        EditItem{"Vrex_Blue_ADI!Vrex_ADI", 8, PixelRect{150, 50, 200, 100}, window, true}},
                       {EditWindow{"Window00", window}});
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
    EXPECT_TRUE(editor.edits().empty()) << "a drag is an edit only once it ends";
    EXPECT_EQ(editor.Release(), 1u);
    ASSERT_EQ(editor.edits().size(), 1u);
    EXPECT_EQ(PanelEditor::Label(editor.items()[1]), "Vrex_Blue_ADI!Vrex_ADI, line 8: 65, 60, 200 x 100");

    editor.Press(120, 20);  // the placeholder alone
    EXPECT_EQ(editor.selected(), 0u);
    EXPECT_FALSE(editor.Release()) << "a click without a move is no edit";
    editor.Press(50, 50);  // off every item
    EXPECT_FALSE(editor.selected());
}

TEST(PanelEditor, TheCornerHandleResizesAndShiftKeepsTheAspect) {
    PanelEditor editor = Editor();
    editor.Press(120, 20);
    ASSERT_TRUE(editor.Release() == std::nullopt);
    editor.Press(188, 88);  // the placeholder's handle, 80 x 80 at 110, 10
    editor.DragTo(208, 98, false);
    EXPECT_TRUE(Same(editor.items()[0].area, PixelRect{110, 10, 100, 90}));
    editor.DragTo(228, 98, true);
    EXPECT_TRUE(Same(editor.items()[0].area, PixelRect{110, 10, 120, 120})) << "80 x 80 kept square";
    ASSERT_EQ(editor.Release(), 0u);
    EXPECT_TRUE(editor.items()[0].resized);
    EXPECT_TRUE(editor.edits().back().resized) << "its line gains a width and height";
    editor.Undo();
    EXPECT_FALSE(editor.items()[0].resized) << "undone, the line stays without them";
}

TEST(PanelEditor, NudgesUndoAndRedoThroughTheSessionAndADiscardedEditIsGone) {
    PanelEditor editor = Editor();
    editor.Press(160, 60);
    editor.Release();
    editor.Nudge(1, 0);
    editor.Nudge(0, -10);
    EXPECT_TRUE(Same(editor.items()[1].area, PixelRect{151, 40, 200, 100}));
    EXPECT_EQ(editor.Undo(), 1u);
    EXPECT_TRUE(Same(editor.items()[1].area, PixelRect{151, 50, 200, 100}));
    EXPECT_EQ(editor.Redo(), 1u);
    EXPECT_TRUE(Same(editor.items()[1].area, PixelRect{151, 40, 200, 100}));
    editor.Undo();
    editor.Undo();
    EXPECT_TRUE(Same(editor.items()[1].area, PixelRect{150, 50, 200, 100}));
    EXPECT_FALSE(editor.Undo()) << "nothing before the first edit";
    editor.Nudge(5, 5);  // replaces the two undone edits
    EXPECT_FALSE(editor.Redo());
    EXPECT_EQ(editor.Discard(), 1u);
    EXPECT_TRUE(Same(editor.items()[1].area, PixelRect{150, 50, 200, 100}));
    EXPECT_FALSE(editor.Redo()) << "a discarded edit comes back by no redo";
}

TEST(PanelEditor, TheReadoutGivesTheWindowsUnitsAndTheCanvasPixel) {
    const PanelEditor editor = Editor();
    EXPECT_EQ(editor.Readout(114, 30), "Window00 14, 30 (panel 114, 30)");
    EXPECT_EQ(editor.Readout(20, 30), "panel 20, 30");
}

}  // namespace

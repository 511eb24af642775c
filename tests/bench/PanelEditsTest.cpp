// The panel editor's model and writer: the exact text each kind of edit
// writes, in the files designers have (comments, tabs, every line end, a
// byte-order mark, other sections), the history that undo and redo walk,
// the edits refused with the reader's or the model's message, and another
// editor's save merged with the edits.
#include <gtest/gtest.h>

#include <functional>

#include "bench/panel/PanelEdits.h"

using namespace bench;
using namespace frame;

namespace {

// Reads the text under the name panel.cfg, with which many of the expected messages begin. A text
// that cannot be read marks the test as failed, and a tiny valid panel is returned in its place,
// since the caller needs a PanelEdits to go on with.
PanelEdits Edits(const std::string& text) {
    Result<PanelEdits> edits = PanelEdits::Read(text, "panel.cfg");
    if (!edits) ADD_FAILURE() << edits.message();
    return edits ? std::move(*edits) : *PanelEdits::Read("[Window00]\nsize_mm=1\ngauge00=a,0,0\n", "panel.cfg");
}

// For a step that is expected to succeed. It uses EXPECT, so a failure is recorded and the test
// continues, and it asks for message() only when there is an error to show.
template <typename T>
void Done(const Result<T>& done) { EXPECT_TRUE(done.ok()) << (done.ok() ? "" : done.message()); }

// The number is the section's position in the file, counted from 0, not the NN of its name: the
// merge tests have [Window00] as window 2. Keys are matched without regard to case, so this also
// finds Gauge00.
const GaugeLineRef kFirst{0, "gauge00"};

// Compares the entire text byte for byte, so a stray change to a blank, a comment or a line end
// anywhere in the file fails the row. A number whose value stays the same keeps its spelling:
// moving 007, 2 to 7, 3 rewrites only the 2.
TEST(PanelEdits, WritesOnlyTheNumbersAndLinesEdited) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(PanelEdits&)> edit;
        std::string written;
    };
    // A number added to a line copies the separator before the line's last number: in a,1 ,  2
    // that is a blank, a comma and two blanks, which then stand before both 30 and 40. An added
    // line copies the separators and line end used in its window, or those of the file when the
    // window has no gauge line yet.
    const Case cases[] = {
        {"a move keeps a trailing comment", "[Window00]\nsize_mm=9\ngauge00=a, 1, 2 // here\n",
         [](PanelEdits& e) { Done(e.Move(kFirst, {10, -20})); }, "[Window00]\nsize_mm=9\ngauge00=a, 10, -20 // here\n"},
        {"tabs and blanks around the numbers stay", "[Window00]\nsize_mm=9\n\tGauge00 =\ta!b ,\t1 ,\t2\t; c\n",
         [](PanelEdits& e) { Done(e.Move(kFirst, {-300, 2})); }, "[Window00]\nsize_mm=9\n\tGauge00 =\ta!b ,\t-300 ,\t2\t; c\n"},
        {"only the number that changed is written", "[Window00]\nsize_mm=9\ngauge00=a, 007, 2, 0030, 40\n",
         [](PanelEdits& e) { Done(e.Move(kFirst, {7, 3})); }, "[Window00]\nsize_mm=9\ngauge00=a, 007, 3, 0030, 40\n"},
        {"CR line ends", "[Window00]\rsize_mm=9\rgauge00=a,1,2\r[Views]\rx=1\r",
         [](PanelEdits& e) { Done(e.Move(kFirst, {5, 6})); }, "[Window00]\rsize_mm=9\rgauge00=a,5,6\r[Views]\rx=1\r"},
        {"a byte-order mark and CR LF", "\xEF\xBB\xBF[WINDOW00]\r\nSIZE_MM=9\r\nGAUGE00=a, 1, 2\r\n",
         [](PanelEdits& e) { Done(e.Move({0, "GAUGE00"}, {3, 4})); },
         "\xEF\xBB\xBF[WINDOW00]\r\nSIZE_MM=9\r\nGAUGE00=a, 3, 4\r\n"},
        {"a line without a size gains both, after its last separator", "[Window00]\nsize_mm=9\ngauge00=a,1 ,  2 ; c\n",
         [](PanelEdits& e) { Done(e.Resize(kFirst, {30, 40})); }, "[Window00]\nsize_mm=9\ngauge00=a,1 ,  2 ,  30 ,  40 ; c\n"},
        {"a width alone gains a height", "[Window00]\nsize_mm=9\ngauge00=a, 1, 2,30\n",
         [](PanelEdits& e) { Done(e.Resize(kFirst, {30, 45})); }, "[Window00]\nsize_mm=9\ngauge00=a, 1, 2,30,45\n"},
        {"a move keeps a line without a size so", "[Window00]\nsize_mm=9\ngauge00=a, 1, 2\n",
         [](PanelEdits& e) { Done(e.Move(kFirst, {3, 2})); }, "[Window00]\nsize_mm=9\ngauge00=a, 3, 2\n"},
        {"moved and moved back: the bytes as read", "[Window00]\nsize_mm=9\ngauge00=a, 007, 2\n",
         [](PanelEdits& e) {
             // Two steps whose values cancel out. The second must bring back the digits 007 as
             // they were read; writing the bare value would give 7 and leave a change in the file.
             Done(e.Move(kFirst, {8, 2}));
             Done(e.Move(kFirst, {7, 2}));
         },
         "[Window00]\nsize_mm=9\ngauge00=a, 007, 2\n"},
        {"an added line: the next number, after the window's last gauge line, its separator and line end",
         "[Window00]\r\nsize_mm=9\r\ngauge00=a,1,2\r\ngauge05=b,  3,  4\r\nvisible=1\r\n"
         "[Window01]\r\nsize_mm=9\r\ngauge07=c,0,0\r\n",
         [](PanelEdits& e) { EXPECT_TRUE(e.Add(0, NewGaugeLine{"Vrex_Blue_ADI", "", {10, 20}, std::nullopt}).ok()); },
         "[Window00]\r\nsize_mm=9\r\ngauge00=a,1,2\r\ngauge05=b,  3,  4\r\ngauge06=Vrex_Blue_ADI,  10,  20\r\nvisible=1\r\n"
         "[Window01]\r\nsize_mm=9\r\ngauge07=c,0,0\r\n"},
        {"added lines in order, with a size, a gauge name and the key's spelling",
         "[Window00]\nsize_mm=9\nGAUGE09=a, 1, 2\n",
         [](PanelEdits& e) {
             // Numbering goes on from the highest key in the window, 09, and keeps its capitals:
             // GAUGE10, then GAUGE11. The gauge name is written after the exclamation mark even
             // when it equals the module.
             EXPECT_TRUE(e.Add(0, NewGaugeLine{"qv737_Radio", "qv737_Radio", {0, 0}, Size{229, 612}}).ok());
             // An empty gauge name leaves out the exclamation mark, and no size leaves out the
             // last two numbers. Positions may be negative.
             EXPECT_TRUE(e.Add(0, NewGaugeLine{"b", "", {-1, 1}, std::nullopt}).ok());
         },
         "[Window00]\nsize_mm=9\nGAUGE09=a, 1, 2\nGAUGE10=qv737_Radio!qv737_Radio, 0, 0, 229, 612\nGAUGE11=b, -1, 1\n"},
        {"added to a window without gauges: after its last line, number 00", "[Window00]\nsize_mm=9\ngauge00=a,1,2\n"
         "[Window01]\nsize_mm=5,5\n// next\n\n[Views]\n",
         [](PanelEdits& e) { EXPECT_TRUE(e.Add(1, NewGaugeLine{"b", "", {1, 1}, std::nullopt}).ok()); },
         "[Window00]\nsize_mm=9\ngauge00=a,1,2\n[Window01]\nsize_mm=5,5\ngauge00=b, 1, 1\n// next\n\n[Views]\n"},
        {"added after a last line without a line end, which the file keeps", "[Window00]\rsize_mm=9\rgauge00=a,1,2",
         [](PanelEdits& e) { EXPECT_TRUE(e.Add(0, NewGaugeLine{"b", "", {1, 1}, std::nullopt}).ok()); },
         "[Window00]\rsize_mm=9\rgauge00=a,1,2\rgauge01=b,1,1"},
        {"a removed line goes with its line end; comments stay",
         "[Window00]\nsize_mm=9\n// a\ngauge00=a,1,2 // x\n// b\ngauge01=b,1,2\n",
         [](PanelEdits& e) { Done(e.Remove(kFirst)); }, "[Window00]\nsize_mm=9\n// a\n// b\ngauge01=b,1,2\n"},
        {"a removed last line takes the line end before it", "[Window00]\r\nsize_mm=9\r\ngauge00=a,1,2\r\ngauge01=b,1,2",
         [](PanelEdits& e) { Done(e.Remove({0, "gauge01"})); }, "[Window00]\r\nsize_mm=9\r\ngauge00=a,1,2"},
        {"a key given twice: both its lines go", "[Window00]\nsize_mm=9\ngauge00=a,1,2\ngauge01=b,0,0\nGauge00=c,3,4\n",
         [](PanelEdits& e) { Done(e.Remove(kFirst)); }, "[Window00]\nsize_mm=9\ngauge01=b,0,0\n"},
        {"removed, and one added where it was last", "[Window00]\nsize_mm=9\ngauge00=a,1,2\ngauge01=b, 0, 0",
         [](PanelEdits& e) {
             // The removed gauge01 still stands in the text as read, so its number is not given
             // out again and the new line becomes gauge02. Once a save has dropped the line, the
             // number is free, as TheHistoryOutlivesASave shows.
             Done(e.Remove({0, "gauge01"}));
             // The blank after each comma comes from the removed line gauge01=b, 0, 0, not from
             // gauge00=a,1,2, which is the one left. The new line also ends the file without a
             // line end, as the removed one did.
             EXPECT_TRUE(e.Add(0, NewGaugeLine{"c", "", {5, 5}, std::nullopt}).ok());
         },
         "[Window00]\nsize_mm=9\ngauge00=a,1,2\ngauge02=c, 5, 5"},
        {"a lenient line keeps its form but for the number edited",
         "[Window00]\nsize_mm=9\ngauge00=a, +200, 200.0, 30.5, +40, extra // x\n\x1A",
         [](PanelEdits& e) { Done(e.Move(kFirst, {10, 200})); },
         "[Window00]\nsize_mm=9\ngauge00=a, 10, 200.0, 30.5, +40, extra // x\n\x1A"},
        {"a lenient width kept, a height gained after it", "[Window00]\nsize_mm=9\ngauge00=a, 1.5, +2, 3.0 ;c\n",
         [](PanelEdits& e) { Done(e.Resize(kFirst, {3, 4})); }, "[Window00]\nsize_mm=9\ngauge00=a, 1.5, +2, 3.0, 4 ;c\n"},
        {"added before a DOS end-of-file byte, the bytes after it left alone",
         "[Window00]\r\nsize_mm=9\r\ngauge00=a,1,2\x1A[Window01]\r\n",
         [](PanelEdits& e) { EXPECT_TRUE(e.Add(0, NewGaugeLine{"b", "", {1, 1}, std::nullopt}).ok()); },
         "[Window00]\r\nsize_mm=9\r\ngauge00=a,1,2\r\ngauge01=b,1,1\x1A[Window01]\r\n"},
        {"a removed last line before a DOS end-of-file byte", "[Window00]\nsize_mm=9\ngauge00=a,1,2\ngauge01=b,1,2\x1A",
         [](PanelEdits& e) { Done(e.Remove({0, "gauge01"})); }, "[Window00]\nsize_mm=9\ngauge00=a,1,2\x1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own PanelEdits, so no row begins with the history of another.
        PanelEdits edits = Edits(c.text);
        c.edit(edits);
        EXPECT_EQ(edits.text(), c.written);
        // Unsaved is about the text, not the number of steps: the row that moves to 8 and back to
        // 7 has made two edits and still has nothing to save.
        EXPECT_EQ(edits.unsaved(), c.written != c.text);
        // An edit changes text() and leaves asRead() alone. In these tests it is Saved and
        // TakeMerge that replace the text as read.
        EXPECT_EQ(edits.asRead(), c.text) << "until saved";
    }
}

// The writer takes any lines, also ones no edit makes: a line that loses
// its height, or its whole size, loses them with the separators before them.
TEST(WritePanelText, NumbersALineLosesGoWithTheirSeparators) {
    // The blank before each comma shows which bytes go with a number. Losing the height takes the
    // blank, the comma and 40; losing the size takes the same before 30 as well. The blank before
    // the comment stays in both cases.
    const std::string text = "[Window00]\nsize_mm=9\ngauge00=a, 1, 2 ,30 ,40 // c\n";
    Result<PanelFile> read = ParsePanelFile(text, "panel.cfg");
    ASSERT_TRUE(read.ok()) << read.message();
    const struct {
        // An empty optional means no size at all, and a size with an empty height means a width
        // alone. A height without a width cannot be expressed.
        std::optional<GaugeLineSize> size;
        const char* written;
    } rows[] = {
        {GaugeLineSize{30, std::nullopt}, "[Window00]\nsize_mm=9\ngauge00=a, 1, 2 ,30 // c\n"},
        {std::nullopt, "[Window00]\nsize_mm=9\ngauge00=a, 1, 2 // c\n"},
        {GaugeLineSize{31, 40}, "[Window00]\nsize_mm=9\ngauge00=a, 1, 2 ,31 ,40 // c\n"},
    };
    for (const auto& row : rows) {
        // Taken afresh from the file as read for each row, so the size removed in one row is not
        // missing in the next.
        WindowGaugeLines lines = GaugeLinesOf(*read);
        // Set directly in the lines handed to the writer, because Resize takes a width and a
        // height together and could not drop either.
        lines[0][0].size = row.size;
        EXPECT_EQ(WritePanelText(text, *read, lines), row.written);
    }
}

// x, y, w, h of every gauge line of the edited panel as "key=x,y[,w[,h]]".
std::vector<std::string> Lines(const PanelEdits& edits) {
    // The windows follow one another without a mark between them, so two lines with the same key
    // in different windows are told apart by their order alone.
    std::vector<std::string> lines;
    for (const PanelWindow& window : edits.panel().windows) {
        for (const PanelGaugeLine& line : window.gauges) {
            std::string text = line.key + "=" + std::to_string(line.position.x) + "," + std::to_string(line.position.y);
            if (line.size) text += "," + std::to_string(line.size->width);
            if (line.size && line.size->height) text += "," + std::to_string(*line.size->height);
            lines.push_back(text);
        }
    }
    return lines;
}

// Makes four edits, then walks back and forth through a table of the states between them:
// states[0] is the panel as read and states[4] the panel after the last edit. An undo or redo that
// took two steps, or none, would land on the wrong row.
TEST(PanelEdits, UndoAndRedoWalkOneEditAtATime) {
    PanelEdits edits = Edits("[Window00]\nsize_mm=99\ngauge00=a, 1, 2\ngauge01=b, 3, 4\n");
    const std::string read = edits.text();
    EXPECT_FALSE(edits.canUndo());
    EXPECT_EQ(edits.Undo().message(), "nothing to undo");
    EXPECT_EQ(edits.Redo().message(), "nothing to redo");

    Done(edits.Move(kFirst, {1, 2}));
    EXPECT_FALSE(edits.canUndo()) << "a move to where the line is, is no edit";

    Done(edits.Move(kFirst, {5, 6}));
    // The key is in capitals although the file has gauge01; the edit finds the line all the same.
    Done(edits.Resize({0, "GAUGE01"}, {7, 8}));
    Result<GaugeLineRef> added = edits.Add(0, NewGaugeLine{"c", "", {9, 9}, std::nullopt});
    ASSERT_TRUE(added.ok()) << added.message();
    EXPECT_EQ(added->key, "gauge02");
    Done(edits.Remove({0, "gauge00"}));
    const std::vector<std::vector<std::string>> states = {
        {"gauge00=1,2", "gauge01=3,4"},
        {"gauge00=5,6", "gauge01=3,4"},
        {"gauge00=5,6", "gauge01=3,4,7,8"},
        {"gauge00=5,6", "gauge01=3,4,7,8", "gauge02=9,9"},
        {"gauge01=3,4,7,8", "gauge02=9,9"},
    };
    EXPECT_EQ(Lines(edits), states[4]);
    // Ends at 1, because the body reads states[state - 1]. The index is unsigned, so a loop that
    // went on below 0 would wrap round to a huge number.
    for (size_t state = states.size() - 1; state > 0; --state) {
        Done(edits.Undo());
        EXPECT_EQ(Lines(edits), states[state - 1]) << "undone to state " << state - 1;
    }
    // Lines compares numbers only; this compares the bytes, so spacing changed on the way through
    // the edits would show here.
    EXPECT_EQ(edits.text(), read) << "all undone: the bytes as read";
    EXPECT_FALSE(edits.unsaved());
    for (size_t state = 1; state < states.size(); ++state) {
        Done(edits.Redo());
        EXPECT_EQ(Lines(edits), states[state]) << "redone to state " << state;
    }
    EXPECT_FALSE(edits.canRedo());

    // A new edit after undoing drops what was undone.
    Done(edits.Undo());
    // Together the two undos take back the removal and then the addition, so gauge00 is in the
    // panel again and gauge02 is not. The move that follows starts from that state and ends any
    // chance to redo them.
    Done(edits.Undo());
    Done(edits.Move({0, "gauge01"}, {0, 0}));
    EXPECT_FALSE(edits.canRedo());
    EXPECT_EQ(Lines(edits), (std::vector<std::string>{"gauge00=5,6", "gauge01=0,0,7,8"}));
}

// A move into another window takes the line out of one section and writes it into another, yet
// counts as one step. The new line gets the next key and the separators of its new window, here
// Gauge08 and tabs after Gauge07, and keeps its module, gauge name and size.
TEST(PanelEdits, ALineMovedIntoAnotherWindowIsOneEditThatUndoTakesBackWithItsBytes) {
    const std::string read = "[Window00]\nsize_mm=99\ngauge00=a!x, 1, 2, 30, 40\ngauge01=b, 3, 4 // ours\n"
                             "[Window01]\nsize_mm=99\nGauge07=c,\t5,\t6\n";
    PanelEdits edits = Edits(read);
    Result<GaugeLineRef> moved = edits.MoveToWindow(kFirst, 1, {8, 9});
    ASSERT_TRUE(moved.ok()) << moved.message();
    EXPECT_EQ(moved->window, 1u);
    EXPECT_EQ(moved->key, "Gauge08") << "keyed as a line added there";
    const std::string across = "[Window00]\nsize_mm=99\ngauge01=b, 3, 4 // ours\n"
                               "[Window01]\nsize_mm=99\nGauge07=c,\t5,\t6\nGauge08=a!x,\t8,\t9,\t30,\t40\n";
    EXPECT_EQ(edits.text(), across);
    // Undo and Redo return the line where the step has left it, so the window and the key change
    // back and forth with each call.
    Result<GaugeLineRef> undone = edits.Undo();
    ASSERT_TRUE(undone.ok()) << undone.message();
    EXPECT_EQ(undone->window, 0u);
    EXPECT_EQ(undone->key, "gauge00");
    EXPECT_FALSE(edits.canUndo()) << "one edit";
    EXPECT_EQ(edits.text(), read) << "back in its window, in its place, with its own bytes";
    Result<GaugeLineRef> redone = edits.Redo();
    ASSERT_TRUE(redone.ok()) << redone.message();
    EXPECT_EQ(redone->window, 1u);
    EXPECT_EQ(redone->key, "Gauge08");
    EXPECT_EQ(edits.text(), across);
    // From here on the text as read has the line in [Window01], so the bytes it had in [Window00]
    // can no longer be taken from there. The undo has to bring them from the history.
    edits.Saved();
    Done(edits.Undo());
    EXPECT_EQ(edits.text(), read) << "undone after a save";
    // With two windows the valid numbers are 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(edits.MoveToWindow(kFirst, 2, {0, 0}).message(), "panel.cfg: the panel file has no window 2");
    EXPECT_EQ(edits.text(), read);
    // A comment or a sixth field would not follow the line into the other
    // section: the move is refused and nothing changes.
    EXPECT_EQ(edits.MoveToWindow({0, "gauge01"}, 1, {0, 0}).message(),
              "panel.cfg:4: gauge01 has '// ours' after its numbers, which a line moved into another window would not "
              "keep: move it there by hand, or take that text off first");
    // Counting the module, the 1 at the end is a sixth field. A gauge line has a module, a
    // position and a size, so the moved line would have no place for it and the move is refused
    // rather than dropping it.
    PanelEdits sixth = Edits("[Window00]\nsize_mm=99\ngauge00=a, 1, 2, 30, 40, 1\n[Window01]\nsize_mm=99\n");
    EXPECT_FALSE(sixth.MoveToWindow(kFirst, 1, {0, 0}).ok()) << "a sixth field";
    EXPECT_EQ(sixth.text(), sixth.asRead());
    EXPECT_EQ(edits.text(), read);
}

TEST(PanelEdits, UndoAndRedoNameTheLineAndADiscardedEditIsGoneForGood) {
    PanelEdits edits = Edits("[Window00]\nsize_mm=99\ngauge00=a, 1, 2\n[Window01]\nsize_mm=99\ngauge00=b, 3, 4\n");
    // The two edits are made in different windows, so the window that Undo returns shows which of
    // them was taken back.
    Done(edits.Move({1, "gauge00"}, {5, 5}));
    Done(edits.Remove(kFirst));
    Result<GaugeLineRef> undone = edits.Undo();
    ASSERT_TRUE(undone.ok()) << undone.message();
    EXPECT_EQ(undone->window, 0u);
    EXPECT_EQ(undone->key, "gauge00");
    EXPECT_EQ(edits.LineOf(*undone), 3) << "the removed line back in its place";
    Done(edits.Redo());
    EXPECT_FALSE(edits.LineOf(kFirst)) << "redone, the line is out of the text";

    // The last step was the redo of the removal. Discarding it brings the line back and drops the
    // removal from the history, while the earlier move to 5, 5 stays and can still be undone.
    Done(edits.Discard());
    EXPECT_EQ(edits.text(), "[Window00]\nsize_mm=99\ngauge00=a, 1, 2\n[Window01]\nsize_mm=99\ngauge00=b, 5, 5\n");
    EXPECT_FALSE(edits.canRedo()) << "a discarded edit comes back by no redo";
    Result<GaugeLineRef> first = edits.Undo();
    ASSERT_TRUE(first.ok()) << first.message();
    EXPECT_EQ(first->window, 1u) << "the edit before it is the last now";
}

// Saving replaces the text that unsaved() compares with but keeps the steps, so both undos below
// reach back past a save. By then the key gauge01 has belonged to two different modules, and
// finding a line by key alone would mix them up.
TEST(PanelEdits, TheHistoryOutlivesASave) {
    PanelEdits edits = Edits("[Window00]\nsize_mm=99\ngauge00=a, 1, 2\ngauge01=b, 3, 4\n");
    Done(edits.Remove({0, "gauge01"}));
    edits.Saved();
    EXPECT_FALSE(edits.unsaved());
    EXPECT_EQ(edits.asRead(), "[Window00]\nsize_mm=99\ngauge00=a, 1, 2\n");
    // The key freed by the save is taken again, by another module.
    ASSERT_TRUE(edits.Add(0, NewGaugeLine{"c", "", {5, 5}, std::nullopt}).ok());
    // Now gauge01 is c in the saved text, while the first step in the history removed a gauge01
    // that was b.
    edits.Saved();
    EXPECT_EQ(edits.asRead(), "[Window00]\nsize_mm=99\ngauge00=a, 1, 2\ngauge01=c, 5, 5\n");
    // Takes back the latest step, the addition of c. It has to go first, because b returns under
    // the same key.
    Done(edits.Undo());
    EXPECT_EQ(edits.text(), "[Window00]\nsize_mm=99\ngauge00=a, 1, 2\n") << "the added line leaves the saved text";
    Done(edits.Undo());
    EXPECT_EQ(edits.text(), "[Window00]\nsize_mm=99\ngauge00=a, 1, 2\ngauge01=b, 3, 4\n")
        << "the removed line comes back as itself, not as the other module's numbers";
    EXPECT_TRUE(edits.unsaved());
}

// Line order is drawing order: a line brought back by undo takes its own
// place again, and a line removed and saved comes back with its own bytes,
// so that delete, save, undo, save writes the file as it was.
TEST(PanelEdits, UndoingASavedRemovalGivesTheLineBackInItsPlace) {
    // Uneven blanks, comments, CR LF and a last line without a line end are here on purpose: a
    // line written anew from its numbers would not match these bytes.
    const std::string text = "[Window00]\r\nsize_mm=99\r\n// first\r\ngauge00=a, 1, 2 // ADI\r\n// second\r\n"
                             "gauge01=b,3,4,  5\r\ngauge02=c, 5,6\r\nvisible=1\r\n[Window01]\r\nsize_mm=9\r\n"
                             "gauge00=d, 0, 0";
    // Each line has other neighbours: a comment on either side, a comment above and a gauge line
    // below, another key below, and the end of the file. The last one is also the only gauge line
    // of its window.
    for (const GaugeLineRef& line : {GaugeLineRef{0, "gauge00"}, GaugeLineRef{0, "gauge01"}, GaugeLineRef{0, "gauge02"},
                                     GaugeLineRef{1, "gauge00"}}) {
        SCOPED_TRACE(line.key + " of window " + std::to_string(line.window));
        PanelEdits edits = Edits(text);
        Done(edits.Remove(line));
        edits.Saved();
        Done(edits.Undo());
        EXPECT_EQ(edits.text(), text);
        EXPECT_TRUE(edits.unsaved()) << "the file on disk lacks the line";
        // Puts the line back into the text as read, so the redo below has to remove it from a file
        // that holds it again, not from the one saved without it.
        edits.Saved();
        Done(edits.Redo());
        EXPECT_EQ(edits.asRead(), text);
        EXPECT_NE(edits.text(), text) << "removed again";
    }
}

// Here the line that is removed was not in the text first read, so its place among the others has
// to come from the edits. With gauge02 added after it, a line simply appended by the undo would
// end up last and fail the comparison.
TEST(PanelEdits, UndoingTheRemovalOfAnAddedLinePutsItBackInItsPlace) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved between" : "unsaved");
        PanelEdits edits = Edits("[Window00]\nsize_mm=99\ngauge00=a, 1, 2\n");
        ASSERT_TRUE(edits.Add(0, NewGaugeLine{"c", "", {3, 3}, std::nullopt}).ok());
        ASSERT_TRUE(edits.Add(0, NewGaugeLine{"d", "", {4, 4}, std::nullopt}).ok());
        // After this save the added lines are part of the text as read; without it they exist only
        // as edits. Removing and undoing must give the same text both ways.
        if (saved) edits.Saved();
        Done(edits.Remove({0, "gauge01"}));
        if (saved) edits.Saved();
        Done(edits.Undo());
        EXPECT_EQ(edits.text(), "[Window00]\nsize_mm=99\ngauge00=a, 1, 2\ngauge01=c, 3, 3\ngauge02=d, 4, 4\n");
        EXPECT_EQ(Lines(edits), (std::vector<std::string>{"gauge00=1,2", "gauge01=3,3", "gauge02=4,4"}));
    }
}

// Discard takes back the last step, whose panel live could not lay out (a
// panel left without a gauge of ours), and nothing else.
TEST(PanelEdits, DiscardTakesBackTheLastStepAndNoOther) {
    const std::string text = "[Window00]\nsize_mm=99\ngauge00=a, 1, 2\ngauge01=b, 3, 4\n";
    const std::string moved = "[Window00]\nsize_mm=99\ngauge00=a, 5, 5\ngauge01=b, 3, 4\n";
    struct Case {
        const char* what;
        std::function<void(PanelEdits&)> then;  // after a move of gauge00 to 5, 5
        std::optional<std::string> discarded;    // the text after the discard; none: refused
        bool canUndo;
    };
    // A step here is an edit, an undo or a redo that took effect. Discarding an edit or a redo
    // drops the edit for good, and discarding an undo puts the edit back. A call that changed
    // nothing or was refused leaves nothing to discard, even though the move before it did take
    // effect.
    const Case cases[] = {
        {"the edit just made", [](PanelEdits&) {}, text, false},
        {"a removal just made", [](PanelEdits& e) { Done(e.Remove({0, "gauge01"})); }, moved, true},
        {"an undo: the edit is back", [](PanelEdits& e) { Done(e.Undo()); }, moved, true},
        {"a redo: gone for good", [](PanelEdits& e) { Done(e.Undo()); Done(e.Redo()); }, text, false},
        {"after an edit that changed nothing", [](PanelEdits& e) { Done(e.Move({0, "gauge01"}, {3, 4})); }, std::nullopt, true},
        {"after an edit refused", [](PanelEdits& e) { EXPECT_FALSE(e.Move({0, "gauge01"}, {40000, 0}).ok()); }, std::nullopt,
         true},
        {"after an undo refused", [](PanelEdits& e) { Done(e.Undo()); EXPECT_FALSE(e.Undo().ok()); }, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelEdits edits = Edits(text);
        // Each row starts with this one edit in the history, so canUndo afterwards tells whether
        // it survived the discard.
        Done(edits.Move(kFirst, {5, 5}));
        c.then(edits);
        // Kept for the rows where the discard is refused, which must leave the text exactly as it
        // was.
        const std::string then = edits.text();
        const Status discarded = edits.Discard();
        EXPECT_EQ(discarded.ok(), c.discarded.has_value()) << (discarded.ok() ? "" : discarded.message());
        EXPECT_EQ(edits.text(), c.discarded.value_or(then));
        EXPECT_EQ(edits.canUndo(), c.canUndo);
        // The optional counts as true when it holds a text, so the check covers the discards that
        // worked. After a refused one redo may still be open: in the last row the undone move is
        // waiting there.
        EXPECT_FALSE(edits.canRedo() && c.discarded) << "what is taken back comes back by no redo";
        // A second discard is refused in each row. Where the first one worked it has used up the
        // step, and where it was refused there was none.
        const Status again = edits.Discard();
        ASSERT_FALSE(again.ok()) << "one discard takes one step";
        EXPECT_EQ(again.message(), "no edit, undo or redo to take back");
    }
}

// Checks three things for each refused edit: the message, the text and the history. An edit that
// was tried on the text and then rejected must leave no trace in either of the last two.
TEST(PanelEdits, RefusedEditsChangeNothing) {
    struct Case {
        const char* what;
        std::function<Status(PanelEdits&)> edit;
        std::string message;
    };
    // Add returns the new line's reference where the other edits give a Status, so this wraps it
    // to fit the same table. The inner function copies window and line because it runs after this
    // one has returned.
    const auto add = [](size_t window, NewGaugeLine line) {
        return [window, line](PanelEdits& e) -> Status {
            Result<GaugeLineRef> added = e.Add(window, line);
            return added ? Ok() : Status(added.error());
        };
    };
    const Case cases[] = {
        {"a position past the reader's range", [](PanelEdits& e) { return e.Move(kFirst, {40000, 0}); },
         "panel.cfg:4: gauge00's position is two whole numbers from -32767 to 32767, not '40000, 0'"},
        {"a size of nothing", [](PanelEdits& e) { return e.Resize(kFirst, {0, 5}); },
         "panel.cfg:4: gauge00's size is a width and perhaps a height, whole numbers from 1 to 32767, not '0, 5'"},
        {"a line the window lacks", [](PanelEdits& e) { return e.Move({0, "gauge09"}, {0, 0}); },
         "panel.cfg: [Window00] has no gauge line 'gauge09'"},
        {"a window the file lacks", [](PanelEdits& e) { return e.Remove({3, "gauge00"}); },
         "panel.cfg: the panel file has no window 3"},
        {"a module with its extension", add(0, {"Vrex_Blue_ADI.gau", "", {0, 0}, std::nullopt}),
         "panel.cfg:5: gauge01 names the module 'Vrex_Blue_ADI.gau' with its extension; the simulator adds .gau itself and "
         "would look for Vrex_Blue_ADI.gau.gau. Write Vrex_Blue_ADI"},
        {"a module in another folder", add(0, {"..\\x", "", {0, 0}, std::nullopt}),
         "panel.cfg:5: the module '..\\x' must be a file name in the gauges folder: not empty, no folders, no '..', no drive"},
        {"a window without size_mm", add(1, {"b", "", {0, 0}, std::nullopt}),
         "panel.cfg:5: [Window01] places gauges but has no size_mm, which the bench lays its windows out by"},
        {"the panel's last gauge", [](PanelEdits& e) { return e.Remove(kFirst); },
         "panel.cfg: the panel file places no gauge (gaugeNN lines in [WindowNN] sections)"},
    };
    // [Window01] has no size_mm, which is accepted as long as it places no gauge. Adding one there
    // is what makes the panel unreadable, and one of the rows relies on that.
    const std::string text = "// gauges\n[Window00]\nsize_mm=99\ngauge00=a, 1, 2\n[Window01]\nvisible=1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelEdits edits = Edits(text);
        const Status refused = c.edit(edits);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.message(), c.message);
        EXPECT_EQ(edits.text(), text);
        EXPECT_FALSE(edits.canUndo());
    }

    // Names that would read back as another line: each is refused before it is written.
    for (const char* module : {"a,b", "a;b", "a//b", "a!b", " a", "a\tb", "a\nb"}) {
        PanelEdits edits = Edits(text);
        // Each module would be read back as something else: a comma starts the next field, a
        // semicolon or two slashes a comment, an exclamation mark the gauge name, and a line feed
        // ends the line.
        Result<GaugeLineRef> added = edits.Add(0, NewGaugeLine{module, "", {0, 0}, std::nullopt});
        ASSERT_FALSE(added.ok()) << module;
        EXPECT_NE(added.message().find("would not read back from a gauge line"), std::string::npos) << added.message();
    }
    PanelEdits edits = Edits(text);
    // The first exclamation mark divides the module from the gauge name, so a later one belongs to
    // the name: m!a!b reads back as m and a!b.
    Result<GaugeLineRef> named = edits.Add(0, NewGaugeLine{"m", "a!b", {0, 0}, std::nullopt});
    ASSERT_TRUE(named.ok()) << "a gauge name may hold '!': " << named.message();
    EXPECT_EQ(edits.panel().windows[0].gauges.back().gaugeName, "a!b");
    Result<GaugeLineRef> comma = edits.Add(0, NewGaugeLine{"m2", "a,b", {0, 0}, std::nullopt});
    ASSERT_FALSE(comma.ok());
    EXPECT_EQ(comma.message(), "the gauge name 'a,b' would not read back from a gauge line, where a name holds no ',', ';', "
                               "'//' or control character and no blank at either end");
}

// Numbers are handed out upwards from the highest one in the window. All the lower ones are free
// here, but none is looked for, so the addition is refused instead.
TEST(PanelEdits, TheLastGaugeNumberIsNotPassed) {
    PanelEdits edits = Edits("[Window00]\nsize_mm=99\ngauge999999999=a, 1, 2\n");
    Result<GaugeLineRef> added = edits.Add(0, NewGaugeLine{"b", "", {0, 0}, std::nullopt});
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.message(), "panel.cfg: [Window00] has no gauge number left after gauge999999999");
}

TEST(PanelEdits, FindsTheGaugeLineOnALineOfTheTextAsSaved) {
    PanelEdits edits = Edits("[Window00]\nsize_mm=99\n\ngauge00=a, 1, 2\n[Window01]\nsize_mm=9\ngauge03=b, 3, 4\n");
    ASSERT_TRUE(edits.Add(0, NewGaugeLine{"c", "", {0, 0}, std::nullopt}).ok());
    const struct {
        int line;
        std::optional<size_t> window;
        const char* key;
    } rows[] = {{4, 0, "gauge00"}, {5, 0, "gauge01"}, {8, 1, "gauge03"}, {3, std::nullopt, ""}, {6, std::nullopt, ""}};
    for (const auto& row : rows) {
        const std::optional<GaugeLineRef> found = edits.LineAt(row.line);
        // Fatal, because the checks below read both optionals; a row where neither has a value is
        // done at this point.
        ASSERT_EQ(found.has_value(), row.window.has_value()) << "line " << row.line;
        if (!found) continue;
        EXPECT_EQ(found->window, *row.window) << "line " << row.line;
        EXPECT_EQ(found->key, row.key) << "line " << row.line;
    }
}

// Another editor's save merged with the edits made here: our edits
// re-applied to their text line by line, the lines both changed left to the
// designer's choice, and the history kept for the lines that stay ours.
const std::string kRead = "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 2, 2\ngauge02=c, 3, 3\n";

// "[Window00] gauge01: 5,5 | 6,6" for a conflict: ours, then theirs ("none"
// for a side that removed the line).
std::string Named(const PanelMerge& merge, const MergeConflict& conflict) {
    // The module is shown as well as the position because one row needs it: where both sides add
    // gauge03 at 4, 4, only d against x tells the two lines apart.
    const auto side = [](const std::optional<PanelGaugeLine>& line) {
        return line ? line->module + " " + std::to_string(line->position.x) + "," + std::to_string(line->position.y) : "none";
    };
    return "[" + merge.file.windows[conflict.window].section + "] " + conflict.key + ": " + side(conflict.ours) + " | " +
           side(conflict.theirs);
}

// Each line is judged against the text both sides started from. If one side changed it, that
// side's line is taken; if both made the same change there is nothing to decide; if they changed
// it differently it becomes a conflict. What comes out is their text with our changes put in, so
// their spacing, comments and line ends stay.
TEST(PanelMerge, ReappliesOurEditsWhereTheOtherEditorLeftTheLine) {
    struct Case {
        const char* what;
        std::function<void(PanelEdits&)> ours;
        std::string theirs;
        std::string merged;  // none: not merged without a choice
        std::vector<std::string> conflicts;
    };
    const Case cases[] = {
        {"different lines moved", [](PanelEdits& e) { Done(e.Move({0, "gauge00"}, {7, 7})); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 8, 8\ngauge02=c, 3, 3\n",
         "[Window00]\nsize_mm=99\ngauge00=a, 7, 7\ngauge01=b, 8, 8\ngauge02=c, 3, 3\n", {}},
        {"their bytes kept: comments, spacing, line ends, other keys",
         [](PanelEdits& e) { Done(e.Resize({0, "gauge02"}, {30, 40})); },
         "// theirs\r\n[Window00]\r\nsize_mm=99\r\nvisible=1\r\ngauge00=a,1,1\r\ngauge01=b,2,2 ; b\r\ngauge02=c ,3 ,3\r\n",
         "// theirs\r\n[Window00]\r\nsize_mm=99\r\nvisible=1\r\ngauge00=a,1,1\r\ngauge01=b,2,2 ; b\r\n"
         "gauge02=c ,3 ,3 ,30 ,40\r\n",
         {}},
        {"ours removed, theirs added", [](PanelEdits& e) { Done(e.Remove({0, "gauge01"})); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 2, 2\ngauge02=c, 3, 3\ngauge03=d, 4, 4\n",
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge02=c, 3, 3\ngauge03=d, 4, 4\n", {}},
        {"ours added, theirs removed", [](PanelEdits& e) { ASSERT_TRUE(e.Add(0, {"d", "", {4, 4}, std::nullopt}).ok()); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge02=c, 3, 3\n",
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge02=c, 3, 3\ngauge03=d, 4, 4\n", {}},
        {"ours added keeps its place among our lines",
         [](PanelEdits& e) {
             // Adds gauge03 and gauge04, then removes gauge03 and brings it back between its
             // neighbours. The merge has to write the two in this order, and ahead of the gauge09
             // that the other editor added.
             ASSERT_TRUE(e.Add(0, {"d", "", {4, 4}, std::nullopt}).ok());
             ASSERT_TRUE(e.Add(0, {"e", "", {5, 5}, std::nullopt}).ok());
             Done(e.Remove({0, "gauge03"}));
             Done(e.Undo());
         },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 2, 2\ngauge02=c, 3, 3\ngauge09=x, 9, 9\n",
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 2, 2\ngauge02=c, 3, 3\ngauge03=d, 4, 4\n"
         "gauge04=e, 5, 5\ngauge09=x, 9, 9\n",
         {}},
        {"both made the same change", [](PanelEdits& e) { Done(e.Move({0, "gauge01"}, {8, 8})); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b,8,8\ngauge02=c, 3, 3\n",
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b,8,8\ngauge02=c, 3, 3\n", {}},
        {"ours moved back where it was read: theirs",
         [](PanelEdits& e) {
             // Two steps that end where the line was read. For the merge this is no change of
             // ours, so their 6, 6 is taken without a conflict, although the history holds two
             // moves of that line.
             Done(e.Move({0, "gauge01"}, {5, 5}));
             Done(e.Move({0, "gauge01"}, {2, 2}));
         },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 6, 6\ngauge02=c, 3, 3\n",
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 6, 6\ngauge02=c, 3, 3\n", {}},
        {"both moved one line", [](PanelEdits& e) { Done(e.Move({0, "gauge01"}, {5, 5})); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 6, 6\ngauge02=c, 3, 3\n", "",
         {"[Window00] gauge01: b 5,5 | b 6,6"}},
        {"ours moved, theirs removed", [](PanelEdits& e) { Done(e.Move({0, "gauge01"}, {5, 5})); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge02=c, 3, 3\n", "", {"[Window00] gauge01: b 5,5 | none"}},
        {"ours removed, theirs moved", [](PanelEdits& e) { Done(e.Remove({0, "gauge01"})); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 6, 6\ngauge02=c, 3, 3\n", "", {"[Window00] gauge01: none | b 6,6"}},
        {"both added under one key", [](PanelEdits& e) { ASSERT_TRUE(e.Add(0, {"d", "", {4, 4}, std::nullopt}).ok()); },
         "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 2, 2\ngauge02=c, 3, 3\nGauge03=x, 4, 4\n", "",
         {"[Window00] Gauge03: d 4,4 | x 4,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelEdits edits = Edits(kRead);
        c.ours(edits);
        const std::string ours = edits.text();
        Result<PanelMerge> merge = edits.Merge(c.theirs);
        ASSERT_TRUE(merge.ok()) << merge.message();
        // Merge only returns a proposal. The edits change when TakeMerge is given it, so a caller
        // can show the conflicts first or drop the whole thing.
        EXPECT_EQ(edits.text(), ours) << "a merge changes nothing until taken";
        std::vector<std::string> conflicts;
        for (const MergeConflict& conflict : merge->conflicts) conflicts.push_back(Named(*merge, conflict));
        EXPECT_EQ(conflicts, c.conflicts);
        // These rows end here, because TakeMerge refuses a merge while a conflict has no choice.
        // The next test covers that.
        if (!c.conflicts.empty()) continue;
        Done(edits.TakeMerge(*merge));
        EXPECT_EQ(edits.text(), c.merged);
        EXPECT_EQ(edits.asRead(), c.theirs) << "the file on disk is theirs";
        // Measured against their text, which is now the one on disk. Where both sides made the
        // same change, the merge equals it and there is nothing to save.
        EXPECT_EQ(edits.unsaved(), c.merged != c.theirs);
    }
}

TEST(PanelMerge, ALineBothChangedWaitsForTheDesignersChoice) {
    // They moved gauge01 and gauge02. We move gauge00 and gauge01, so gauge01 is the one line both
    // have changed; the other two merge by themselves.
    const std::string theirs = "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 6, 6\ngauge02=c, 9, 9\n";
    for (const MergeSide side : {MergeSide::Ours, MergeSide::Theirs}) {
        PanelEdits edits = Edits(kRead);
        Done(edits.Move({0, "gauge00"}, {4, 4}));
        Done(edits.Move({0, "gauge01"}, {5, 5}));
        Result<PanelMerge> merge = edits.Merge(theirs);
        ASSERT_TRUE(merge.ok()) << merge.message();
        ASSERT_EQ(merge->conflicts.size(), 1u);

        // Tried first with the choice still open. The refusal has to leave the edits untouched,
        // because the same merge is taken again below once a side is chosen.
        const Status open = edits.TakeMerge(*merge);
        ASSERT_FALSE(open.ok());
        EXPECT_EQ(open.message(), "panel.cfg: choose ours or theirs for [Window00] gauge01 first");
        EXPECT_EQ(edits.text(), "[Window00]\nsize_mm=99\ngauge00=a, 4, 4\ngauge01=b, 5, 5\ngauge02=c, 3, 3\n")
            << "nothing decided until chosen";

        merge->conflicts[0].chosen = side;
        Done(edits.TakeMerge(*merge));
        const bool ours = side == MergeSide::Ours;
        EXPECT_EQ(edits.text(), ours ? "[Window00]\nsize_mm=99\ngauge00=a, 4, 4\ngauge01=b, 5, 5\ngauge02=c, 9, 9\n"
                                     : "[Window00]\nsize_mm=99\ngauge00=a, 4, 4\ngauge01=b, 6, 6\ngauge02=c, 9, 9\n");

        // The edits of the lines that stayed ours are undone from the merge;
        // the edit of a line that took theirs is gone.
        Result<GaugeLineRef> undone = edits.Undo();
        ASSERT_TRUE(undone.ok()) << undone.message();
        // The edits were made to gauge00 first and gauge01 second. If ours is chosen both remain,
        // and gauge01 is undone first; if theirs is chosen the edit of gauge01 is dropped, and
        // gauge00 is the last one left.
        EXPECT_EQ(undone->key, ours ? "gauge01" : "gauge00");
        if (ours) Done(edits.Undo());
        EXPECT_FALSE(edits.canUndo());
        // With ours chosen, undoing gauge01 returns it to 2, 2, where it was read, and not to
        // their 6, 6. Their move of gauge02 stays in either case, since it was no edit of ours.
        EXPECT_EQ(edits.text(), ours ? "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 2, 2\ngauge02=c, 9, 9\n" : theirs);
    }
}

TEST(PanelMerge, TheHistoryFollowsItsLinesIntoTheirWindows) {
    const std::string read = "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\n[Window01]\nsize_mm=99\ngauge00=b, 2, 2\n";
    // Their file begins with a new [Window02], has the two old windows in the other order and
    // writes one of them in lower case. Windows are therefore matched by section name without
    // regard to case; matching by position would put our edits into the wrong sections.
    const std::string theirs = "[Window02]\nsize_mm=5\ngauge00=x, 0, 0\n[window01]\nsize_mm=99\ngauge00=b, 2, 2\n"
                               "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\n";
    PanelEdits edits = Edits(read);
    Done(edits.Remove({1, "gauge00"}));
    Done(edits.Move({0, "gauge00"}, {3, 3}));
    Done(edits.Move({0, "gauge00"}, {4, 4}));
    // Leaves the position at 3, 3 and one step open to redo. The merge takes over the panel as it
    // stands, so 4, 4 does not come back.
    Done(edits.Undo());
    Result<PanelMerge> merge = edits.Merge(theirs);
    ASSERT_TRUE(merge.ok()) << merge.message();
    EXPECT_TRUE(merge->conflicts.empty());
    Done(edits.TakeMerge(*merge));
    EXPECT_EQ(edits.text(), "[Window02]\nsize_mm=5\ngauge00=x, 0, 0\n[window01]\nsize_mm=99\n"
                            "[Window00]\nsize_mm=99\ngauge00=a, 3, 3\n");
    EXPECT_FALSE(edits.canRedo()) << "the edits undone go with the merge";
    Result<GaugeLineRef> moved = edits.Undo();
    ASSERT_TRUE(moved.ok()) << moved.message();
    EXPECT_EQ(moved->window, 2u) << "[Window00] is the third window now";
    Result<GaugeLineRef> removed = edits.Undo();
    ASSERT_TRUE(removed.ok()) << removed.message();
    // [Window01] was window 1 before and is again, because the new section came in ahead of it and
    // [Window00] went behind it.
    EXPECT_EQ(removed->window, 1u);
    EXPECT_EQ(edits.text(), theirs);
    EXPECT_FALSE(edits.unsaved());
}

// A move between windows touches two sections with one step, so after a merge the step can be kept
// only if undo is still able to take the line out of one and put it back in the other.
TEST(PanelMerge, ALineMovedIntoAnotherWindowKeepsItsEditWhereTheMergeKeepsBothWindows) {
    const std::string read = "[Window00]\nsize_mm=99\ngauge00=a, 1, 1\n[Window01]\nsize_mm=99\ngauge00=b, 2, 2\n";
    // They moved gauge00 within its window, while our edit takes it out of there. This is a line
    // changed on one side and removed on the other, and so a conflict.
    const std::string moved = "[Window00]\nsize_mm=99\ngauge00=a, 4, 4\n[Window01]\nsize_mm=99\ngauge00=b, 2, 2\n";
    struct Case {
        const char* what;
        std::string theirs;
        std::optional<MergeSide> chosen;  // for the one conflict, if any
        std::string undone;               // the text once the move is undone; empty: it went with the merge
    };
    const Case cases[] = {
        {"the windows swapped places",
         "[Window01]\nsize_mm=99\ngauge00=b, 2, 2\n[Window00]\nsize_mm=99\ngauge00=a, 1, 1\n", std::nullopt,
         "[Window01]\nsize_mm=99\ngauge00=b, 2, 2\n[Window00]\nsize_mm=99\ngauge00=a, 1, 1\n"},
        {"they moved the line, and ours is chosen: undo puts ours back as it was", moved, MergeSide::Ours, read},
        {"they moved the line, and theirs is chosen: undo could not put ours back", moved, MergeSide::Theirs, ""},
    };
    for (const Case& c : cases) {
        PanelEdits edits = Edits(read);
        ASSERT_TRUE(edits.MoveToWindow(kFirst, 1, {7, 7}).ok()) << c.what;
        Result<PanelMerge> merge = edits.Merge(c.theirs);
        ASSERT_TRUE(merge.ok()) << c.what << ": " << merge.message();
        ASSERT_EQ(merge->conflicts.size(), c.chosen ? 1u : 0u) << c.what;
        if (c.chosen) merge->conflicts[0].chosen = c.chosen;
        Done(edits.TakeMerge(*merge));
        // If theirs is chosen, their gauge00 stays in [Window00] under the very key that an undo
        // would put our line back to, so the step is dropped. In the other rows that place is
        // free.
        EXPECT_EQ(edits.canUndo(), !c.undone.empty()) << c.what;
        if (c.undone.empty()) continue;
        Done(edits.Undo());
        // With ours chosen the line returns at 1, 1, as it was read, not at the 4, 4 of the other
        // editor.
        EXPECT_EQ(edits.text(), c.undone) << c.what;
    }
}

TEST(PanelMerge, WhatCannotBeMergedIsRefusedAndChangesNothing) {
    PanelEdits edits = Edits(kRead + "[Window01]\nsize_mm=9\ngauge00=d, 0, 0\n");
    // Gives [Window01] an edit of ours. The refusal below rests on it: the message speaks of a
    // missing window whose gauge lines were edited here.
    Done(edits.Move({1, "gauge00"}, {1, 1}));
    const std::string ours = edits.text();

    Result<PanelMerge> gone = edits.Merge(kRead);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(edits.text(), ours);
    EXPECT_EQ(gone.message(), "panel.cfg: the file saved by another editor has no [Window01], whose gauge lines were "
                              "edited here; save them under another name, or read the file again and drop them");

    // Their text goes through the same reader as our own, so the error names the line in their
    // file, here the third.
    Result<PanelMerge> unreadable = edits.Merge("[Window00]\nsize_mm=99\ngauge00=a, one, 1\n");
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.message(), "panel.cfg:3: gauge00's position is two whole numbers from -32767 to 32767, not 'one, 1'");

    Result<PanelMerge> merge = edits.Merge(kRead + "[Window01]\nsize_mm=9\ngauge00=d, 0, 0\ngauge01=e, 0, 0\n");
    ASSERT_TRUE(merge.ok()) << merge.message();
    // Made after the merge was worked out, which therefore does not contain it. Taking that merge
    // now would lose this move, so it is refused as stale even though it has no conflicts.
    Done(edits.Move({0, "gauge00"}, {2, 2}));
    const std::string edited = edits.text();
    const Status stale = edits.TakeMerge(*merge);
    ASSERT_FALSE(stale.ok());
    EXPECT_EQ(stale.message(), "panel.cfg: edits were made since the merge; merge again");
    EXPECT_EQ(edits.text(), edited);
    // The refused merge leaves the history in place along with the text.
    EXPECT_TRUE(edits.canUndo());

    // Ours chosen for a line the other editor removed, and the line theirs
    // kept removed: the panel would place no gauge.
    PanelEdits last = Edits("[Window00]\nsize_mm=99\ngauge00=a, 1, 1\ngauge01=b, 2, 2\n");
    // We remove gauge00, which they moved to 5, 5, and they removed gauge01, which we left alone.
    // That leaves one conflict, and the result has a gauge only if theirs is chosen.
    Done(last.Remove({0, "gauge00"}));
    Result<PanelMerge> empty = last.Merge("[Window00]\nsize_mm=99\ngauge00=a, 5, 5\n");
    ASSERT_TRUE(empty.ok()) << empty.message();
    ASSERT_EQ(empty->conflicts.size(), 1u);
    // Ours is the removal, so the merged panel has neither line. This depends on the choice, which
    // is why Merge succeeds and the error comes from TakeMerge.
    empty->conflicts[0].chosen = MergeSide::Ours;
    const Status none = last.TakeMerge(*empty);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.message(), "panel.cfg: the panel file places no gauge (gaugeNN lines in [WindowNN] sections)");
    EXPECT_EQ(last.text(), "[Window00]\nsize_mm=99\ngauge01=b, 2, 2\n");
}

}  // namespace

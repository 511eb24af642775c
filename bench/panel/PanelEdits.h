#pragma once
// The edits a designer makes to a panel file's gauge lines: move (also into
// another window), resize, add and remove, each one edit of a plain history that undo and redo walk
// through, the whole session long, saves included. Numbers are whole
// size_mm units of the line's window.
//
// After every edit the text to save is written (PanelFileWriter.h) and read
// again: what the bench lays out is what the saved file will read as, line
// numbers included, and an edit whose text would not read (a position past
// the reader's range, a module name it refuses) is refused with the
// reader's message and leaves the history as it was. Pure: text in, text
// out; the file is written by ReplaceTextFile (FileReplace.h).
//
// The text is always the file as read (or as merged), rewritten with the
// lines: a save changes what a later save compares with, not what is
// rewritten, so a line removed and saved and then brought back by undo
// comes back with its own bytes, in its place.
//
// When another editor saves the file while edits are unsaved, Merge
// re-applies the edits to their text (PanelMerge.h), and TakeMerge makes the
// merge this text once each conflict is chosen.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bench/panel/PanelFile.h"
#include "bench/panel/PanelFileWriter.h"
#include "bench/panel/PanelMerge.h"
#include "frame/Elements.h"

namespace bench {

// A gauge line: its window's index in PanelFile::windows and its key, in any
// case ("gauge03").
struct GaugeLineRef {
    size_t window;
    std::string key;
};

// What an added gauge line places: a module, the gauge in it (empty: the
// one-name form), where, and at what size (none: the gauge's own).
struct NewGaugeLine {
    std::string module;
    std::string gaugeName;
    frame::Point position;
    std::optional<frame::Size> size;
};

// One edit: a gauge line before and after it, each in its window, at its
// place among that window's lines (where undoing a removal puts it back).
// None before: the line was added; none after: removed. The windows differ
// for a line moved into another window's section.
struct PanelEdit {
    size_t window;
    size_t index;
    std::optional<PanelGaugeLine> before;
    size_t afterWindow;
    size_t afterIndex;
    std::optional<PanelGaugeLine> after;
};

class PanelEdits {
public:
    // The edits of the file `source` whose bytes are `text`; fails as the
    // reader does.
    static Result<PanelEdits> Read(std::string text, std::string source);

    // Each is one edit of the history, and drops the edits undone before it.
    // An edit that changes nothing (a move to where the line is) is no edit.
    Status Move(const GaugeLineRef& line, frame::Point position);
    // The line is given a width and a height, also where it had none.
    Status Resize(const GaugeLineRef& line, frame::Size size);
    // A new line after the window's last gauge line, keyed by one more than
    // the window's highest gauge number (at least two digits, spelled as
    // the window's last gauge key: "Gauge12").
    Result<GaugeLineRef> Add(size_t window, const NewGaugeLine& line);
    Status Remove(const GaugeLineRef& line);
    // The line out of its window's section into `window`'s, at `position`
    // in that window's units: after its last gauge line, keyed as an added
    // line is, its name and size as they were. One edit, which undo takes
    // back to its own window, key and place. Into its own window, a move.
    // Refused for a line with text after its numbers (a comment, a sixth
    // field), which the line written in the other section would drop.
    Result<GaugeLineRef> MoveToWindow(const GaugeLineRef& line, size_t window, frame::Point position);

    // Undoes the last edit done, or redoes the last one undone: the line it
    // edited, which a removal leaves out of the text. With none, an error
    // that says so.
    Result<GaugeLineRef> Undo();
    Result<GaugeLineRef> Redo();
    // Takes the last step back for good, for a step whose panel cannot be
    // laid out: an edit or a redo as if it was never made (neither undo nor
    // redo finds it), an undo by redoing it. The last step only: after an
    // edit that changed nothing or was refused, or once more, an error that
    // takes nothing back.
    Status Discard();
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < history_.size(); }

    // The text a save writes, and that text as the reader reads it: what
    // the bench lays out.
    const std::string& text() const { return text_; }
    const PanelFile& panel() const { return panel_; }
    // The gauge line on a line of text(), by its number from 1; and the
    // number of a gauge line's line, none when the text has no such line.
    std::optional<GaugeLineRef> LineAt(int line) const;
    std::optional<int> LineOf(const GaugeLineRef& line) const;

    // The bytes the file held when it was read, last saved or merged, which
    // a save finds on disk unless another editor changed the file since.
    const std::string& asRead() const { return read_; }
    bool unsaved() const { return text_ != read_; }
    // text() is now the file's: called after a save. The history stays.
    void Saved();

    // `text` is on disk now, saved by another editor: our lines re-applied
    // to it, matched with the lines as read or last saved here. Changes
    // nothing here; the conflicts wait in the merge for the designer's
    // choice (MergeConflict::chosen).
    Result<PanelMerge> Merge(std::string text) const;
    // The merge, every conflict chosen, made the text: asRead() and the
    // text rewritten are the other editor's, text() is it with the merged
    // lines. The history keeps the edits of every line that the merge left
    // as ours (removed lines too); the edits of the lines that took the
    // other editor's version, and the edits undone, go. Refused, changing
    // nothing, while a conflict is open, when an edit was made since the
    // merge, or when the merged text would not read.
    Status TakeMerge(const PanelMerge& merge);

private:
    PanelEdits(std::string text, PanelFile file);

    Error NoWindow(size_t window) const;
    Result<size_t> IndexOf(const GaugeLineRef& line) const;  // in lines_[line.window]
    // One edit of a line's numbers; none when they stay as they are.
    Status Change(const GaugeLineRef& line, const std::function<void(PanelGaugeLine&)>& edit);
    // Makes the edit's after-state the lines', and writes and reads the
    // text again; an edit whose text does not read changes nothing.
    Status Take(const PanelEdit& edit);
    Status Record(PanelEdit edit);

    std::string base_;      // the file's bytes when read or merged, which text_ rewrites
    PanelFile baseFile_;    // base_ as read, with where its lines lie
    std::string read_;      // the file's bytes when read, saved or merged
    PanelFile readFile_;    // read_ as read
    WindowGaugeLines lines_;
    std::string text_;      // base_ rewritten with lines_
    PanelFile panel_;       // text_ as read
    std::vector<PanelEdit> history_;
    size_t done_ = 0;       // history_[0, done_) are in lines_
    enum class Step { None, Edit, Undo, Redo };
    Step lastStep_ = Step::None;  // what Discard takes back
};

}  // namespace bench

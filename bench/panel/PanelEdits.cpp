/*
 * Holds a panel file's gauge lines while they are edited, with undo, redo and merging of a newer
 * text. Every change becomes a PanelEdit holding the line before and after, and Take applies it to
 * a copy of the lines, writes the text, parses it and only then replaces the current state. Undo
 * runs the inverse of an edit through the same path, and `done_` splits the history into edits in
 * force and edits undone. The text is written from the base text and file, while Merge compares
 * with the text last read or saved.
 */
#include "bench/panel/PanelEdits.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "flight/text/EchoedText.h"
#include "flight/text/LowerCase.h"

namespace bench {

using flight::SameInAnyCase;
using flight::QuotedText;

namespace {

bool SameKey(const PanelGaugeLine& line, const std::string& key) { return SameInAnyCase(line.key, key); }

// Two absent sizes are the same; an absent one differs from any given one, so giving a size to a
// line without one counts as a change even if it equals the gauge's own.
bool SameSize(const std::optional<GaugeLineSize>& a, const std::optional<GaugeLineSize>& b) {
    if (!a || !b) return !a && !b;
    return a->width == b->width && a->height == b->height;
}

// A name that a gauge line would not give back as it was written: the
// reader ends a field at ',', the name of the module at '!', the line's
// text at ';' or '//', and trims blanks around it.
Status CheckName(const std::string& name, const std::string& what, bool endsAtBang) {
    // The cast matters: std::isspace is undefined for the negative values a plain char may have.
    const bool blankEnd = !name.empty() && (std::isspace(static_cast<unsigned char>(name.front())) != 0 ||
                                            std::isspace(static_cast<unsigned char>(name.back())) != 0);
    const bool control = std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; });
    // A '!' ends only a module's name, so 'Blue!ADI' is refused as a module but passes as a gauge
    // name. A single '/' passes in both.
    const bool ends = name.find_first_of(endsAtBang ? ",;!" : ",;") != std::string::npos || name.find("//") != std::string::npos;
    if (!blankEnd && !control && !ends) return Ok();
    return Error{"the " + what + " " + QuotedText(name) + " would not read back from a gauge line, where a name holds no ',', "
                 "';', '//'" + (endsAtBang ? ", '!'" : "") + " or control character and no blank at either end"};
}

// One more than the highest gauge number the window has or had, at least
// two digits, spelled as its last gauge key.
Result<std::string> NextKey(const std::string& source, const PanelWindow& read, const std::vector<PanelGaugeLine>& lines) {
    // Starts at -1 so that a window without gauges gets number 0, spelled 'gauge00'.
    int64_t highest = -1;
    std::string spelling = "gauge";
    // Looks at the lines read as well as the current ones, so the number of a line removed since
    // the last read or save is not given to another gauge: with gauge00 to gauge03 read and
    // gauge03 removed, the next is gauge04. The current lines come second, so their spelling wins.
    for (const std::vector<PanelGaugeLine>* some : {&read.gauges, &lines}) {
        for (const PanelGaugeLine& line : *some) {
            highest = std::max<int64_t>(highest, GaugeKeyNumber(line.key).value_or(0));
            spelling = line.key.substr(0, spelling.size());
        }
    }
    const std::string digits = std::to_string(highest + 1);
    const std::string key = spelling + (digits.size() < 2 ? "0" : "") + digits;
    // Asks the key reader itself whether the number is still one it takes, so no limit is repeated
    // here.
    if (!GaugeKeyNumber(key)) {
        return Error{source + ": [" + read.section + "] has no gauge number left after " + spelling + std::to_string(highest)};
    }
    return key;
}

// The line an edit leaves: where it put it, or, for a removal, where it was.
GaugeLineRef EditedLine(const PanelEdit& edit) {
    // An edit must hold at least one of `before` and `after`; the other is read without a check.
    return edit.after ? GaugeLineRef{edit.afterWindow, edit.after->key} : GaugeLineRef{edit.window, edit.before->key};
}

// The edit that takes `edit` back.
PanelEdit Inverse(const PanelEdit& edit) {
    // Swaps both sides: an added line becomes a removal, and a removal becomes an insertion at the
    // index the line had.
    return PanelEdit{edit.afterWindow, edit.afterIndex, edit.after, edit.window, edit.index, edit.before};
}

// What a line read holds after its last number, blanks trimmed: a sixth
// field, a trailing comment. Empty for a line the text did not hold.
std::string TextAfterNumbers(const std::string& text, const PanelGaugeLine& line) {
    if (line.numbers.empty()) return "";
    // Looks between the end of the last number and the end of the line. With that number at offset
    // 30, 2 long, and a line spanning 10 to 40, it searches offsets 32 to 39.
    const size_t from = line.numbers.back().offset + line.numbers.back().length;
    const size_t to = line.span.offset + line.span.length;
    if (from >= to || to > text.size()) return "";
    const size_t first = text.find_first_not_of(" \t", from);
    // The search itself does not stop at the line's end, so a hit at or past `to` belongs to what
    // follows.
    if (first == std::string::npos || first >= to) return "";
    const size_t last = text.find_last_not_of(" \t", to - 1);
    return text.substr(first, last + 1 - first);
}

}  // namespace

PanelEdits::PanelEdits(std::string text, PanelFile file)
    : base_(text), baseFile_(file), read_(text), readFile_(file), lines_(GaugeLinesOf(file)), text_(std::move(text)),
      panel_(std::move(file)) {}

Result<PanelEdits> PanelEdits::Read(std::string text, std::string source) {
    Result<PanelFile> file = ParsePanelFile(text, source);
    if (!file) return file.error();
    return PanelEdits(std::move(text), std::move(*file));
}

Error PanelEdits::NoWindow(size_t window) const {
    return Error{readFile_.source + ": the panel file has no window " + std::to_string(window)};
}

Result<size_t> PanelEdits::IndexOf(const GaugeLineRef& line) const {
    if (line.window >= lines_.size()) return NoWindow(line.window);
    // lines_ has one entry for each window of readFile_, in the same order, which is why one index
    // serves both here.
    const std::vector<PanelGaugeLine>& window = lines_[line.window];
    const auto found = std::find_if(window.begin(), window.end(), [&](const PanelGaugeLine& l) { return SameKey(l, line.key); });
    if (found == window.end()) {
        return Error{readFile_.source + ": [" + readFile_.windows[line.window].section + "] has no gauge line " +
                     QuotedText(line.key)};
    }
    return static_cast<size_t>(found - window.begin());
}

Status PanelEdits::Take(const PanelEdit& edit) {
    // All the work is done on a copy, so every refusal below leaves the lines, text and parsed
    // panel as they were.
    WindowGaugeLines lines = lines_;
    const auto keyed = [&](size_t window, const std::string& key) {
        return std::find_if(lines.at(window).begin(), lines.at(window).end(),
                            [&](const PanelGaugeLine& l) { return SameKey(l, key); });
    };
    const auto refused = [&](size_t window, const std::string& what) {
        return Error{readFile_.source + ": [" + readFile_.windows[window].section + "] " + what};
    };
    if (edit.before && keyed(edit.window, edit.before->key) == lines.at(edit.window).end()) {
        return refused(edit.window, "has no gauge line " + QuotedText(edit.before->key));
    }
    // Replaced in place, so a line moved or resized within its window keeps its position among the
    // lines. It is found by its key; the edit's index is not used.
    if (edit.before && edit.after && edit.window == edit.afterWindow) {
        *keyed(edit.window, edit.before->key) = *edit.after;
    } else {
        if (edit.before) lines[edit.window].erase(keyed(edit.window, edit.before->key));
        if (edit.after) {
            std::vector<PanelGaugeLine>& window = lines.at(edit.afterWindow);
            if (keyed(edit.afterWindow, edit.after->key) != window.end()) {
                return refused(edit.afterWindow, "has a gauge line " + QuotedText(edit.after->key) + " already");
            }
            // The index is capped at the window's end, because a merge may have left fewer lines
            // than when the edit was made: index 4 in a window of 3 lines appends.
            window.insert(window.begin() + static_cast<ptrdiff_t>(std::min(edit.afterIndex, window.size())), *edit.after);
        }
    }
    // Written from the base, not from the current text, because the lines carry offsets into the
    // base text. Parsing the result makes an edit fail if its text cannot be read back.
    std::string text = WritePanelText(base_, baseFile_, lines);
    Result<PanelFile> panel = ParsePanelFile(text, readFile_.source);
    if (!panel) return panel.error();
    lines_ = std::move(lines);
    text_ = std::move(text);
    panel_ = std::move(*panel);
    return Ok();
}

Status PanelEdits::Record(PanelEdit edit) {
    if (Status taken = Take(edit); !taken) return taken;
    // A new edit drops the undone ones: with 5 edits of which 3 are in force, the history becomes
    // 4 long and nothing is left to redo. This waits until Take has succeeded, so a refused edit
    // keeps them.
    history_.resize(done_);
    history_.push_back(std::move(edit));
    ++done_;
    lastStep_ = Step::Edit;
    return Ok();
}

Status PanelEdits::Change(const GaugeLineRef& line, const std::function<void(PanelGaugeLine&)>& edit) {
    // Reset first, so that after a change that fails or alters nothing, Discard does not take back
    // an older edit.
    lastStep_ = Step::None;
    Result<size_t> index = IndexOf(line);
    if (!index) return index.error();
    const PanelGaugeLine& now = lines_[line.window][*index];
    PanelGaugeLine after = now;
    edit(after);
    // Only position and size are compared, so `edit` must change nothing else or its work may be
    // lost. An unchanged line adds no history and leaves redo possible.
    if (now.position.x == after.position.x && now.position.y == after.position.y && SameSize(now.size, after.size)) {
        return Ok();
    }
    // `now` refers into lines_, which Take replaces; the edit holds a copy made before that.
    return Record(PanelEdit{line.window, *index, now, line.window, *index, std::move(after)});
}

Status PanelEdits::Move(const GaugeLineRef& line, frame::Point position) {
    return Change(line, [&](PanelGaugeLine& moved) { moved.position = position; });
}

Status PanelEdits::Resize(const GaugeLineRef& line, frame::Size size) {
    return Change(line, [&](PanelGaugeLine& resized) { resized.size = GaugeLineSize{size.width, size.height}; });
}

Status PanelEdits::Remove(const GaugeLineRef& line) {
    lastStep_ = Step::None;
    Result<size_t> index = IndexOf(line);
    if (!index) return index.error();
    // The index is what undo needs: a line removed from index 2 is put back at 2.
    return Record(PanelEdit{line.window, *index, lines_[line.window][*index], line.window, *index, std::nullopt});
}

Result<GaugeLineRef> PanelEdits::Add(size_t window, const NewGaugeLine& line) {
    lastStep_ = Step::None;
    if (window >= lines_.size()) return NoWindow(window);
    // Both names are checked before a key is chosen, since a ',' or ';' in one would end its field
    // early when the text is read back.
    if (Status module = CheckName(line.module, "module", true); !module) return module.error();
    if (Status gauge = CheckName(line.gaugeName, "gauge name", false); !gauge) return gauge.error();
    Result<std::string> key = NextKey(readFile_.source, readFile_.windows[window], lines_[window]);
    if (!key) return key.error();
    std::optional<GaugeLineSize> size;
    if (line.size) size = GaugeLineSize{line.size->width, line.size->height};
    PanelGaugeLine added{*key, line.module, line.gaugeName, line.position, size, 0, {0, 0, 0}, {}, {}};
    // Added after the window's last line.
    const size_t last = lines_[window].size();
    if (Status recorded = Record(PanelEdit{window, last, std::nullopt, window, last, added}); !recorded) {
        return recorded.error();
    }
    return GaugeLineRef{window, *key};
}

Result<GaugeLineRef> PanelEdits::MoveToWindow(const GaugeLineRef& line, size_t window, frame::Point position) {
    lastStep_ = Step::None;
    // Within one window this is a plain move, and the line keeps its key.
    if (window == line.window) {
        if (Status moved = Move(line, position); !moved) return moved.error();
        return line;
    }
    if (window >= lines_.size()) return NoWindow(window);
    Result<size_t> index = IndexOf(line);
    if (!index) return index.error();
    // The line needs a key of the new window, whose numbers are counted apart: moved into a window
    // whose highest is gauge05, it becomes gauge06.
    Result<std::string> key = NextKey(readFile_.source, readFile_.windows[window], lines_[window]);
    if (!key) return key.error();
    const PanelGaugeLine& now = lines_[line.window][*index];
    // Read from the base text, since that is the text the line's offsets belong to.
    if (const std::string after = TextAfterNumbers(base_, now); !after.empty()) {
        return Error{baseFile_.source + ":" + std::to_string(now.line) + ": " + now.key + " has '" + after +
                     "' after its numbers, which a line moved into another window would not keep: "
                     "move it there by hand, or take that text off first"};
    }
    PanelGaugeLine moved = now;
    moved.key = *key;
    moved.position = position;
    const size_t last = lines_[window].size();
    // One edit covers both windows, so a single undo takes the line out of the new window and puts
    // it back in the old one under its old key.
    if (Status recorded = Record(PanelEdit{line.window, *index, now, window, last, moved}); !recorded) {
        return recorded.error();
    }
    // Callers must go on with this reference; the one they passed in names a line that is gone.
    return GaugeLineRef{window, *key};
}

Result<GaugeLineRef> PanelEdits::Undo() {
    lastStep_ = Step::None;
    if (!canUndo()) return Error{"nothing to undo"};
    const PanelEdit back = Inverse(history_[done_ - 1]);
    if (Status taken = Take(back); !taken) return taken.error();
    // Moves back only after Take succeeded, so a failed undo can be tried again. The edit stays in
    // the history for Redo.
    --done_;
    lastStep_ = Step::Undo;
    return EditedLine(back);
}

Result<GaugeLineRef> PanelEdits::Redo() {
    lastStep_ = Step::None;
    if (!canRedo()) return Error{"nothing to redo"};
    if (Status taken = Take(history_[done_]); !taken) return taken.error();
    lastStep_ = Step::Redo;
    // Returns the line of the edit just redone, then counts it as in force: with 2 of 3 edits in
    // force, history_[2] is used and done_ becomes 3.
    return EditedLine(history_[done_++]);
}

Status PanelEdits::Discard() {
    // Kept aside because Undo and Redo both overwrite lastStep_.
    const Step step = lastStep_;
    if (step == Step::None) return Error{"no edit, undo or redo to take back"};
    // Goes the opposite way: an undo is taken back by redoing, an edit or a redo by undoing.
    // Clearing lastStep_ afterwards means a second Discard in a row is refused.
    Result<GaugeLineRef> back = step == Step::Undo ? Redo() : Undo();
    lastStep_ = Step::None;
    if (!back) return back.error();
    if (step != Step::Undo) history_.resize(done_);
    return Ok();
}

std::optional<GaugeLineRef> PanelEdits::LineAt(int line) const {
    for (size_t window = 0; window < panel_.windows.size(); ++window) {
        // Searches the parsed panel, whose line numbers fit the current text; those in lines_ may
        // still be from the base text.
        for (const PanelGaugeLine& gauge : panel_.windows[window].gauges) {
            if (gauge.line == line) return GaugeLineRef{window, gauge.key};
        }
    }
    return std::nullopt;
}

std::optional<int> PanelEdits::LineOf(const GaugeLineRef& line) const {
    if (line.window >= panel_.windows.size()) return std::nullopt;
    for (const PanelGaugeLine& gauge : panel_.windows[line.window].gauges) {
        if (SameKey(gauge, line.key)) return gauge.line;
    }
    return std::nullopt;
}

void PanelEdits::Saved() {
    // Moves on what Merge compares with, but leaves the base and the history alone, so edits made
    // before a save can still be undone.
    read_ = text_;
    readFile_ = panel_;
}

Result<PanelMerge> PanelEdits::Merge(std::string text) const {
    Result<PanelMerge> merge = MergeGaugeLines(readFile_, lines_, std::move(text), readFile_.source);
    // Stamps the merge with the text it was made from, which lets TakeMerge refuse it once further
    // edits have changed that text.
    if (merge) merge->editedText = text_;
    return merge;
}

Status PanelEdits::TakeMerge(const PanelMerge& merge) {
    if (merge.editedText != text_) return Error{readFile_.source + ": edits were made since the merge; merge again"};
    Result<WindowGaugeLines> lines = MergedLines(merge);
    if (!lines) return lines.error();
    std::string text = WritePanelText(merge.text, merge.file, *lines);
    Result<PanelFile> panel = ParsePanelFile(text, readFile_.source);
    if (!panel) return panel.error();
    // An edit stays where the merge left its line as it is here, so that
    // undoing it walks back from what the line is now. A line moved into
    // another window is checked in both: undo puts it back in the first.
    const auto mergedWindow = [&](size_t window, const std::string& key) -> std::optional<size_t> {
        // Windows are matched by section name because the merged file may hold them in another
        // order, so the old index could point at another window.
        const std::optional<size_t> merged = WindowNamed(merge.file, readFile_.windows[window].section);
        if (!merged || !SameGaugeLine(LineKeyed(lines_[window], key), LineKeyed((*lines)[*merged], key))) return std::nullopt;
        return merged;
    };
    std::vector<PanelEdit> kept;
    // Only edits in force are looked at; the undone ones are dropped, so nothing can be redone
    // after a merge.
    for (size_t i = 0; i < done_; ++i) {
        PanelEdit edit = history_[i];
        const std::string& key = edit.before ? edit.before->key : edit.after->key;
        const std::optional<size_t> window = mergedWindow(edit.window, key);
        // A line moved between windows has another key in each, so the second check uses the key
        // the edit left it with.
        const std::optional<size_t> afterWindow = mergedWindow(edit.afterWindow, EditedLine(edit).key);
        // An edit goes when either side fails, and the rest close up: of 3 edits in force with one
        // line changed by the merge, 2 stay and done_ becomes 2.
        if (!window || !afterWindow) continue;
        edit.window = *window;
        edit.afterWindow = *afterWindow;
        kept.push_back(std::move(edit));
    }
    // Nothing is assigned before this point, so a failed merge leaves all state as it was. The
    // merged text becomes both the base for writing and the text that the next merge compares
    // with.
    base_ = read_ = merge.text;
    baseFile_ = readFile_ = merge.file;
    lines_ = std::move(*lines);
    text_ = std::move(text);
    panel_ = std::move(*panel);
    history_ = std::move(kept);
    done_ = history_.size();
    lastStep_ = Step::None;
    return Ok();
}

}  // namespace bench

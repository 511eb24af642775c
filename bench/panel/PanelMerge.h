#pragma once
// Another editor's save merged with the gauge lines edited here. Each gauge
// line is matched by its window's section and its key (in any case) in
// three versions: as it was read here (or last saved), as it is here now
// (ours) and as the other editor's text has it (theirs). A line one side
// left as read takes the other side's version; a line both sides changed
// alike takes that; a line both changed, each its own way (a side that
// removed it included), is a conflict, which stays open until the designer
// chooses ours or theirs for it. Pure: texts and lines in, lines out; the
// history and the writing are PanelEdits' (PanelEdits.h).
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/Result.h"
#include "bench/panel/PanelFile.h"
#include "bench/panel/PanelFileWriter.h"

namespace bench {

enum class MergeSide { Ours, Theirs };

// A line both sides changed since it was read, each its own way.
struct MergeConflict {
    size_t window;                         // in the new text's windows
    std::string key;                       // as the other editor's text spells it, else as ours does
    std::optional<PanelGaugeLine> ours;    // none: removed here
    std::optional<PanelGaugeLine> theirs;  // none: the other editor removed it
    std::optional<MergeSide> chosen;       // none until the designer chooses
};

// A line of the merge: settled, or in conflict (its index in
// PanelMerge::conflicts), where it stands in its window either way.
using MergedLine = std::variant<PanelGaugeLine, size_t>;

struct PanelMerge {
    std::string text;   // the other editor's, as on disk now
    PanelFile file;     // text as read
    // Each of file's windows' lines, in the order they are written: the
    // other editor's order, each line that only ours holds after the last of
    // our lines before it that the merge holds (else first).
    std::vector<std::vector<MergedLine>> windows;
    std::vector<MergeConflict> conflicts;
    std::string editedText;  // the text of the edits merged, to know them again
};

// The lines `ours` (one entry for each of `asRead`'s windows) re-applied to
// `text`, the file as another editor saved it. Fails when `text` does not
// read, and when it lacks a window in which lines were edited here, which
// no choice could put back.
Result<PanelMerge> MergeGaugeLines(const PanelFile& asRead, const WindowGaugeLines& ours, std::string text,
                                   const std::string& source);

// The lines of each of the merge's windows, every conflict taken as
// chosen; until each is chosen, an error that names those still open.
Result<WindowGaugeLines> MergedLines(const PanelMerge& merge);

// The same gauge at the same place and size, or both none: what a merge
// compares, the key aside.
bool SameGaugeLine(const std::optional<PanelGaugeLine>& a, const std::optional<PanelGaugeLine>& b);

// The line of `lines` keyed `key` (in any case), and the window of `file`
// whose section is `section` (in any case).
std::optional<PanelGaugeLine> LineKeyed(const std::vector<PanelGaugeLine>& lines, const std::string& key);
std::optional<size_t> WindowNamed(const PanelFile& file, const std::string& section);

}  // namespace bench

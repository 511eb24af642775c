#pragma once
// A panel file written back after its gauge lines were edited. The designer's
// file is theirs: the text read changes only in the numbers of the gauge
// lines that differ, and in the lines added or removed. Comments (trailing
// ones too), blank lines, spacing and tabs, the case of sections and keys,
// line ends of every kind, a byte-order mark, and the sections and keys the
// bench does not read all stay as they were, in their order. Pure: text in,
// text out.
#include <string>
#include <vector>

#include "bench/panel/PanelFile.h"

namespace bench {

// The gauge lines of each window of a file read, in PanelFile::windows'
// order.
using WindowGaugeLines = std::vector<std::vector<PanelGaugeLine>>;

// The gauge lines of each window of `file`, as read.
WindowGaugeLines GaugeLinesOf(const PanelFile& file);

// `text`, which reads as `read`, rewritten so that its windows' gauge lines
// read as `lines` (one entry for each of `read`'s windows):
// - a line read whose key (in any case), module and gauge name `lines`
//   holds keeps its bytes but for the numbers that differ, each written in
//   whole units where it stood; numbers it gains follow its last number,
//   after the separator that stands before that number, and numbers it
//   loses go with the separators before them;
// - a line read that `lines` lacks goes with its line end, and so do the
//   earlier lines of its key that it overrides; the file's last line, which
//   has no line end, goes with the line end before it, so that the file
//   still ends without one;
// - the lines of `lines` that the file lacks are written as
//   KEY=NAME, x, y[, w[, h]] where `lines` places them: before the next line
//   of `lines` that the file holds, with that line's separator before its
//   last number and its line end; with none after them, after their
//   window's last gauge line (the window's last line when it has none), with
//   that gauge line's separator (", " without one) and line end. A line
//   without one takes the file's first line end (CR LF when the file has
//   none at all).
std::string WritePanelText(const std::string& text, const PanelFile& read, const WindowGaugeLines& lines);

}  // namespace bench

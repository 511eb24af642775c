#include "bench/panel/PanelFileWriter.h"

#include <algorithm>
#include <cstdint>

#include "flight/text/LowerCase.h"

namespace bench {

using flight::LineSpan;
using flight::SameInAnyCase;

namespace {

// `length` bytes of the text from `offset` become `replacement`.
struct Change {
    size_t offset;
    size_t length;
    std::string replacement;
};

// The changes made in order of their offsets, those at one offset in the
// order given. A removal may reach into one before it (a last line takes
// the line end before it, which a removed line before it took already):
// what was taken once is taken once.
std::string Applied(const std::string& text, std::vector<Change> changes) {
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.offset < b.offset; });
    std::string written;
    size_t kept = 0;  // the text up to here is written or removed
    for (const Change& change : changes) {
        const size_t from = std::max(change.offset, kept);
        written.append(text, kept, from - kept);
        written += change.replacement;
        kept = std::max(kept, change.offset + change.length);
    }
    written.append(text, kept, std::string::npos);
    return written;
}

size_t End(const TextSpan& span) { return span.offset + span.length; }

// A line and its line end, or, for a last line without one, the line end
// before it.
Change Removal(const std::string& text, const LineSpan& line) {
    const bool afterLineEnd = line.offset > 0 && (text[line.offset - 1] == '\n' || text[line.offset - 1] == '\r');
    if (line.endLength > 0 || !afterLineEnd) return Change{line.offset, line.length + line.endLength, {}};
    const size_t before = line.offset >= 2 && text.compare(line.offset - 2, 2, "\r\n") == 0 ? 2 : 1;
    return Change{line.offset - before, line.length + before, {}};
}

// x, y[, w[, h]] of a line, as the numbers it holds.
std::vector<int32_t> Numbers(const PanelGaugeLine& line) {
    std::vector<int32_t> numbers{line.position.x, line.position.y};
    if (line.size) numbers.push_back(line.size->width);
    if (line.size && line.size->height) numbers.push_back(*line.size->height);
    return numbers;
}

// The text between a line's last two numbers, with which it separates them.
std::string LastSeparator(const std::string& text, const PanelGaugeLine& line) {
    const TextSpan& last = line.numbers.back();
    const TextSpan& before = line.numbers[line.numbers.size() - 2];
    return text.substr(End(before), last.offset - End(before));
}

// The changes that make a line read's numbers those of `now`.
void RenumberLine(const std::string& text, const PanelGaugeLine& read, const PanelGaugeLine& now,
                  std::vector<Change>& changes) {
    const std::vector<int32_t> was = Numbers(read);
    const std::vector<int32_t> is = Numbers(now);
    const size_t common = std::min(was.size(), is.size());
    for (size_t i = 0; i < common; ++i) {
        if (was[i] != is[i]) changes.push_back(Change{read.numbers[i].offset, read.numbers[i].length, std::to_string(is[i])});
    }
    const size_t lastKept = End(read.numbers[common - 1]);
    if (is.size() > was.size()) {
        const std::string separator = LastSeparator(text, read);
        std::string gained;
        for (size_t i = common; i < is.size(); ++i) gained += separator + std::to_string(is[i]);
        changes.push_back(Change{lastKept, 0, gained});
    } else if (is.size() < was.size()) {
        changes.push_back(Change{lastKept, End(read.numbers.back()) - lastKept, {}});
    }
}

bool SameLine(const PanelGaugeLine& a, const PanelGaugeLine& b) {
    return SameInAnyCase(a.key, b.key) && a.module == b.module && a.gaugeName == b.gaugeName;
}

std::string LineEndOf(const std::string& text, const LineSpan& line) {
    if (line.endLength > 0) return text.substr(line.offset + line.length, line.endLength);
    const size_t first = text.find_first_of("\r\n");
    if (first == std::string::npos) return "\r\n";  // Notepad's
    return text.compare(first, 2, "\r\n") == 0 ? "\r\n" : text.substr(first, 1);
}

std::string NewLine(const PanelGaugeLine& line, const std::string& separator) {
    std::string written = line.key + "=" + GaugeLineName(line);
    for (int32_t number : Numbers(line)) written += separator + std::to_string(number);
    return written;
}

// Lines the file lacks, written before its line `before`, with that line's
// separator and line end.
Change AddedBefore(const std::string& text, const PanelGaugeLine& before, const std::vector<PanelGaugeLine>& added) {
    const std::string separator = LastSeparator(text, before);
    const std::string lineEnd = LineEndOf(text, before.span);
    std::string written;
    for (const PanelGaugeLine& line : added) written += NewLine(line, separator) + lineEnd;
    return Change{before.span.offset, 0, written};
}

// Lines the file lacks, written after the window's last gauge line (its
// last line when it has none).
Change AddedLast(const std::string& text, const PanelWindow& window, const std::vector<PanelGaugeLine>& added) {
    const bool hasGauges = !window.gauges.empty();
    const LineSpan after = hasGauges ? window.gauges.back().span : window.lastLine;
    const std::string separator = hasGauges ? LastSeparator(text, window.gauges.back()) : ", ";
    const std::string lineEnd = LineEndOf(text, after);
    std::string written;
    for (const PanelGaugeLine& line : added) {
        // After a last line without a line end, the line end comes first and
        // the file still ends without one.
        written += after.endLength > 0 ? NewLine(line, separator) + lineEnd : lineEnd + NewLine(line, separator);
    }
    return Change{after.offset + after.length + after.endLength, 0, written};
}

// The changes to one window's gauge lines.
void RewriteWindow(const std::string& text, const PanelWindow& window, const std::vector<PanelGaugeLine>& lines,
                   std::vector<Change>& changes) {
    for (const PanelGaugeLine& read : window.gauges) {
        const auto now = std::find_if(lines.begin(), lines.end(), [&](const PanelGaugeLine& l) { return SameLine(l, read); });
        if (now != lines.end()) {
            RenumberLine(text, read, *now, changes);
            continue;
        }
        changes.push_back(Removal(text, read.span));
        for (const LineSpan& overridden : read.overridden) changes.push_back(Removal(text, overridden));
    }
    // The lines the file lacks keep their place among the lines it has, so
    // that the window draws its gauges in the order of `lines`.
    std::vector<PanelGaugeLine> added;
    for (const PanelGaugeLine& line : lines) {
        const auto read = std::find_if(window.gauges.begin(), window.gauges.end(),
                                       [&](const PanelGaugeLine& r) { return SameLine(r, line); });
        if (read == window.gauges.end()) {
            added.push_back(line);
        } else if (!added.empty()) {
            changes.push_back(AddedBefore(text, *read, added));
            added.clear();
        }
    }
    if (!added.empty()) changes.push_back(AddedLast(text, window, added));
}

}  // namespace

WindowGaugeLines GaugeLinesOf(const PanelFile& file) {
    WindowGaugeLines lines;
    for (const PanelWindow& window : file.windows) lines.push_back(window.gauges);
    return lines;
}

std::string WritePanelText(const std::string& text, const PanelFile& read, const WindowGaugeLines& lines) {
    std::vector<Change> changes;
    for (size_t window = 0; window < read.windows.size(); ++window) {
        RewriteWindow(text, read.windows[window], lines.at(window), changes);
    }
    return Applied(text, std::move(changes));
}

}  // namespace bench

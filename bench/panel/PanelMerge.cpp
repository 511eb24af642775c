#include "bench/panel/PanelMerge.h"

#include <algorithm>

#include "flight/text/LowerCase.h"

namespace bench {

using flight::SameInAnyCase;

namespace {

const std::string& KeyOf(const PanelMerge& merge, const MergedLine& line) {
    if (const PanelGaugeLine* settled = std::get_if<PanelGaugeLine>(&line)) return settled->key;
    return merge.conflicts[std::get<size_t>(line)].key;
}

// One window's merge, in the new text's window `window`.
class WindowMerge {
public:
    WindowMerge(PanelMerge& merge, size_t window, const std::vector<PanelGaugeLine>& read,
                const std::vector<PanelGaugeLine>& ours)
        : merge_(merge), window_(window), read_(read), ours_(ours), merged_(merge.windows[window]) {}

    void Run() {
        const std::vector<PanelGaugeLine>& theirs = merge_.file.windows[window_].gauges;
        for (const PanelGaugeLine& line : theirs) Decide(line.key, LineKeyed(ours_, line.key), line, merged_.size());
        // Our lines the other text lacks, in order, so that the line each
        // follows is placed already.
        for (size_t i = 0; i < ours_.size(); ++i) {
            const PanelGaugeLine& line = ours_[i];
            if (LineKeyed(theirs, line.key)) continue;
            Decide(line.key, line, std::nullopt, PlaceOf(i));
        }
    }

private:
    // After the last of our lines before ours_[i] that the merge holds, else first.
    size_t PlaceOf(size_t i) const {
        for (size_t before = i; before-- > 0;) {
            const auto at = std::find_if(merged_.begin(), merged_.end(), [&](const MergedLine& line) {
                return SameInAnyCase(KeyOf(merge_, line), ours_[before].key);
            });
            if (at != merged_.end()) return static_cast<size_t>(at - merged_.begin()) + 1;
        }
        return 0;
    }

    void Decide(const std::string& key, const std::optional<PanelGaugeLine>& ours,
                const std::optional<PanelGaugeLine>& theirs, size_t place) {
        const std::optional<PanelGaugeLine> read = LineKeyed(read_, key);
        const auto at = merged_.begin() + static_cast<ptrdiff_t>(place);
        if (SameGaugeLine(ours, read) || SameGaugeLine(ours, theirs)) {
            if (theirs) merged_.insert(at, *theirs);
        } else if (SameGaugeLine(theirs, read)) {
            if (ours) merged_.insert(at, *ours);
        } else {
            merge_.conflicts.push_back(MergeConflict{window_, theirs ? theirs->key : ours->key, ours, theirs, std::nullopt});
            merged_.insert(at, merge_.conflicts.size() - 1);
        }
    }

    PanelMerge& merge_;
    size_t window_;
    const std::vector<PanelGaugeLine>& read_;
    const std::vector<PanelGaugeLine>& ours_;
    std::vector<MergedLine>& merged_;
};

}  // namespace

std::optional<PanelGaugeLine> LineKeyed(const std::vector<PanelGaugeLine>& lines, const std::string& key) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const PanelGaugeLine& l) { return SameInAnyCase(l.key, key); });
    if (found == lines.end()) return std::nullopt;
    return *found;
}

std::optional<size_t> WindowNamed(const PanelFile& file, const std::string& section) {
    for (size_t window = 0; window < file.windows.size(); ++window) {
        if (SameInAnyCase(file.windows[window].section, section)) return window;
    }
    return std::nullopt;
}

bool SameGaugeLine(const std::optional<PanelGaugeLine>& a, const std::optional<PanelGaugeLine>& b) {
    if (!a || !b) return !a && !b;
    const bool sameSize = a->size.has_value() == b->size.has_value() &&
                          (!a->size || (a->size->width == b->size->width && a->size->height == b->size->height));
    return a->module == b->module && a->gaugeName == b->gaugeName && a->position.x == b->position.x &&
           a->position.y == b->position.y && sameSize;
}

Result<PanelMerge> MergeGaugeLines(const PanelFile& asRead, const WindowGaugeLines& ours, std::string text,
                                   const std::string& source) {
    Result<PanelFile> file = ParsePanelFile(text, source);
    if (!file) return file.error();
    PanelMerge merge{std::move(text), std::move(*file), {}, {}, {}};
    merge.windows.resize(merge.file.windows.size());
    const std::vector<PanelGaugeLine> none;
    for (size_t window = 0; window < merge.file.windows.size(); ++window) {
        const std::optional<size_t> read = WindowNamed(asRead, merge.file.windows[window].section);
        WindowMerge(merge, window, read ? asRead.windows[*read].gauges : none, read ? ours.at(*read) : none).Run();
    }
    for (size_t window = 0; window < asRead.windows.size(); ++window) {
        const PanelWindow& gone = asRead.windows[window];
        if (WindowNamed(merge.file, gone.section)) continue;
        bool edited = ours.at(window).size() != gone.gauges.size();
        for (const PanelGaugeLine& line : ours.at(window)) edited = edited || !SameGaugeLine(line, LineKeyed(gone.gauges, line.key));
        if (edited) {
            return Error{source + ": the file saved by another editor has no [" + gone.section +
                         "], whose gauge lines were edited here; save them under another name, or read the file again "
                         "and drop them"};
        }
    }
    return merge;
}

Result<WindowGaugeLines> MergedLines(const PanelMerge& merge) {
    WindowGaugeLines lines(merge.windows.size());
    std::string open;
    for (size_t window = 0; window < merge.windows.size(); ++window) {
        for (const MergedLine& line : merge.windows[window]) {
            if (const PanelGaugeLine* settled = std::get_if<PanelGaugeLine>(&line)) {
                lines[window].push_back(*settled);
                continue;
            }
            const MergeConflict& conflict = merge.conflicts[std::get<size_t>(line)];
            if (!conflict.chosen) {
                open += (open.empty() ? "" : ", ") + ("[" + merge.file.windows[window].section + "] " + conflict.key);
                continue;
            }
            const std::optional<PanelGaugeLine>& chosen = *conflict.chosen == MergeSide::Ours ? conflict.ours : conflict.theirs;
            if (chosen) lines[window].push_back(*chosen);
        }
    }
    if (!open.empty()) return Error{merge.file.source + ": choose ours or theirs for " + open + " first"};
    return lines;
}

}  // namespace bench

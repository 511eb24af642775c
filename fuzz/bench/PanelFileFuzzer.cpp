// Panel configuration files fed as bytes: the reader accepts or refuses each
// with a message naming the file, and what it accepts holds what the bench
// relies on: module and bitmap names that stay inside their folders, no
// module written with its .gau, positions within +-32767 and sizes from 1
// on, every note naming the file. A file that reads is written back
// unchanged without edits, and with one edit (a move, a resize, a removal
// or an addition, chosen by the input's hash) it reads back as that edit
// and nothing else; merged into the input saved again by another editor,
// it stays as it is; undone, it is the input again.
#include <cstdlib>
#include <string>

#include "bench/panel/PanelEdits.h"
#include "bench/panel/PanelFile.h"
#include "flight/text/LowerCase.h"

using namespace bench;
using namespace flight;

namespace {

// FNV-1a: the same input makes the same edit.
uint64_t Hash(const std::string& text) {
    uint64_t hash = 14695981039346656037u;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211u;
    return hash;
}

// A number from `low` to `high` taken from the hash's next bits.
int32_t Take(uint64_t& bits, int32_t low, int32_t high) {
    const uint64_t span = static_cast<uint64_t>(int64_t{high} - low + 1);
    const int32_t value = static_cast<int32_t>(low + static_cast<int64_t>(bits % span));
    bits = bits / span ^ (bits * 0x9E3779B97F4A7C15u);
    return value;
}

bool SameLines(const PanelFile& file, const WindowGaugeLines& lines) {
    if (file.windows.size() != lines.size()) return false;
    for (size_t w = 0; w < lines.size(); ++w) {
        const std::vector<PanelGaugeLine>& read = file.windows[w].gauges;
        if (read.size() != lines[w].size()) return false;
        for (size_t i = 0; i < read.size(); ++i) {
            const PanelGaugeLine& a = read[i];
            const PanelGaugeLine& b = lines[w][i];
            const bool sameSize = a.size.has_value() == b.size.has_value() &&
                                  (!a.size || (a.size->width == b.size->width && a.size->height == b.size->height));
            if (LowerCase(a.key) != LowerCase(b.key) || a.module != b.module || a.gaugeName != b.gaugeName ||
                a.position.x != b.position.x || a.position.y != b.position.y || !sameSize) {
                return false;
            }
        }
    }
    return true;
}

// One edit of a file that reads, checked against what it asked.
void EditOnce(const std::string& text, const PanelFile& panel) {
    if (WritePanelText(text, panel, GaugeLinesOf(panel)) != text) __builtin_trap();  // no edit, no change
    Result<PanelEdits> edits = PanelEdits::Read(text, "fuzz.cfg");
    if (!edits) __builtin_trap();
    WindowGaugeLines expected = GaugeLinesOf(panel);
    std::vector<std::pair<size_t, size_t>> lines;  // window, line
    size_t sized = 0;                               // a window with size_mm, which takes an added line
    for (size_t w = 0; w < expected.size(); ++w) {
        for (size_t i = 0; i < expected[w].size(); ++i) lines.emplace_back(w, i);
        if (panel.windows[w].sizeMm) sized = w;
    }
    uint64_t bits = Hash(text);
    const auto [window, index] = lines[static_cast<size_t>(Take(bits, 0, static_cast<int32_t>(lines.size()) - 1))];
    PanelGaugeLine& line = expected[window][index];
    const GaugeLineRef ref{window, line.key};
    Status done = Ok();
    switch (Take(bits, 0, 3)) {
        case 0:
            line.position = {Take(bits, -32767, 32767), Take(bits, -32767, 32767)};
            done = edits->Move(ref, line.position);
            break;
        case 1:
            line.size = GaugeLineSize{Take(bits, 1, 32767), Take(bits, 1, 32767)};
            done = edits->Resize(ref, {line.size->width, *line.size->height});
            break;
        case 2:
            expected[window].erase(expected[window].begin() + static_cast<ptrdiff_t>(index));
            done = edits->Remove(ref);
            // The panel's only gauge stays: a file that places none does not read.
            if (lines.size() == 1) {
                if (done || done.message().find("places no gauge") == std::string::npos) __builtin_trap();
                return;
            }
            break;
        default: {
            const NewGaugeLine added{"fuzz_added", Take(bits, 0, 1) ? "gauge" : "", {Take(bits, -32767, 32767), 0},
                                     Take(bits, 0, 1) ? std::optional<frame::Size>(frame::Size{1, 32767}) : std::nullopt};
            Result<GaugeLineRef> key = edits->Add(sized, added);
            if (!key) {
                if (key.message().find("no gauge number left") == std::string::npos) __builtin_trap();
                return;
            }
            std::optional<GaugeLineSize> size;
            if (added.size) size = GaugeLineSize{added.size->width, added.size->height};
            expected[sized].push_back(PanelGaugeLine{key->key, added.module, added.gaugeName, added.position, size, 0,
                                                     {0, 0, 0}, {}, {}});
        }
    }
    if (!done) __builtin_trap();                                  // an edit in range is taken
    if (!SameLines(edits->panel(), expected)) __builtin_trap();   // and reads back as asked
    // The file as read, saved again by another editor: the edit merges
    // into it without a question, and is still there to undo.
    const std::string edited = edits->text();
    Result<PanelMerge> merge = edits->Merge(text);
    if (!merge || !merge->conflicts.empty() || !edits->TakeMerge(*merge) || edits->text() != edited) __builtin_trap();
    if (!edits->Undo().ok() || edits->text() != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Result<PanelFile> panel = ParsePanelFile(text, "fuzz.cfg");
    if (!panel.ok()) {
        if (panel.message().rfind("fuzz.cfg", 0) != 0) __builtin_trap();  // every error names the file
        return 0;
    }
    const auto leavesFolder = [](const std::string& name) {
        return name.empty() || name.find_first_of("/\\:") != std::string::npos || name[0] == '.';
    };
    for (const std::string& note : panel->notes) {
        if (note.rfind("fuzz.cfg:", 0) != 0) __builtin_trap();
    }
    for (const PanelWindow& window : panel->windows) {
        if (!window.background.empty() && leavesFolder(window.background)) __builtin_trap();
        if (window.sizeMm && (window.sizeMm->width < 1 || window.sizeMm->height.value_or(1) < 1)) __builtin_trap();
        if (window.position && (*window.position < 0 || *window.position > 8)) __builtin_trap();
        for (const PanelGaugeLine& gauge : window.gauges) {
            if (leavesFolder(gauge.module)) __builtin_trap();  // a module name that could leave the gauges folder
            const std::string lower = LowerCase(gauge.module);
            if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".gau") == 0) {
                __builtin_trap();  // a name the simulator would look for as <name>.gau.gau
            }
            if (std::abs(gauge.position.x) > 32767 || std::abs(gauge.position.y) > 32767) __builtin_trap();
            if (gauge.size && (gauge.size->width < 1 || gauge.size->height.value_or(1) < 1)) __builtin_trap();
        }
    }
    (void)IgnoredNote(*panel);
    EditOnce(text, *panel);
    return 0;
}

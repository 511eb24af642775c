// Panel configuration files fed as bytes: the reader accepts or refuses each
// with a message naming the file, and what it accepts holds what the bench
// relies on: module and bitmap names that stay inside their folders, no
// module written with its .gau, positions within +-32767 and sizes from 1
// on, every note naming the file.
#include <cstdlib>
#include <string>

#include "bench/panel/PanelFile.h"
#include "flight/text/LowerCase.h"

using namespace bench;
using namespace flight;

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
    return 0;
}

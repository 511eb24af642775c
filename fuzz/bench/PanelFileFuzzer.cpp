// Panel configuration files fed as bytes: the reader accepts or refuses each
// with a message naming the file, and what it accepts holds what the bench
// relies on: module names that stay inside the gauges folder, positions and
// sizes from 0 and 1 on.
#include <string>

#include "bench/panel/PanelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Result<PanelFile> panel = ParsePanelFile(text, "fuzz.cfg");
    if (!panel.ok()) {
        if (panel.message().rfind("fuzz.cfg", 0) != 0) __builtin_trap();  // every error names the file
        return 0;
    }
    for (const PanelWindow& window : panel->windows) {
        for (const PanelGaugeLine& gauge : window.gauges) {
            if (gauge.module.empty() || gauge.module.find_first_of("/\\:") != std::string::npos ||
                gauge.module[0] == '.') {
                __builtin_trap();  // a module name that could leave the gauges folder
            }
            if (gauge.position.x < 0 || gauge.position.y < 0) __builtin_trap();
            if (gauge.size && (gauge.size->width < 1 || gauge.size->height < 1)) __builtin_trap();
        }
    }
    (void)IgnoredNote(*panel);
    return 0;
}

#include "bench/render/PanelFileLayout.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "bench/text/EchoedText.h"

using namespace frame;

namespace fs = std::filesystem;

namespace {

// The file in the folder whose name is `name` in any case; the exact name first.
std::optional<fs::path> FindFile(const fs::path& folder, const std::string& name) {
    std::error_code error;
    if (fs::is_regular_file(folder / name, error)) return folder / name;
    const std::string wanted = LowerCase(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && LowerCase(entry.path().filename().string()) == wanted) return entry.path();
    }
    return std::nullopt;
}

// How the log, messages and scenario clicks name a placed gauge: by its kind
// for the first of each, else by its module.
std::string Label(const PanelGaugeLine& line, const std::vector<GaugePlacement>& placed) {
    const std::string name = LowerCase(line.gaugeName);
    const std::string kind = name == "qv737_radio" ? "radio" : name == "vrex_adi" ? "adi" : line.module;
    const bool taken = std::any_of(placed.begin(), placed.end(), [&](const GaugePlacement& p) { return p.label == kind; });
    return taken ? line.module : kind;
}

}  // namespace

Result<PanelFileLayout> LayOutPanelFile(const PanelFile& file, const std::string& gaugesFolder,
                                        const std::string& radioSkin) {
    PanelFileLayout layout{{}, Size{0, 0}};
    int32_t left = 0;
    for (const PanelWindow& window : file.windows) {
        if (!window.sizeMm) continue;  // the reader lets only windows without gauges go without one
        const PixelRect area{left, 0, window.sizeMm->width, window.sizeMm->height};
        for (const PanelGaugeLine& line : window.gauges) {
            const std::string origin = file.source + ":" + std::to_string(line.line);
            const std::string fileName = line.module + kModuleSuffix;
            std::optional<fs::path> module = FindFile(gaugesFolder, fileName);
            if (!module) module = FindFile(fs::path(gaugesFolder) / radioSkin, fileName);
            if (!module) {
                return Error{origin + ": no module " + QuotedText(line.module) + " in the gauges folder (looked for " + fileName +
                             " in " + gaugesFolder + " and in its " + radioSkin + " folder)"};
            }
            // One module holds one gauge's state: the same module twice would share it.
            for (const GaugePlacement& placed : layout.gauges) {
                std::error_code error;
                if (fs::equivalent(placed.modulePath, *module, error)) {
                    return Error{origin + ": " + line.module + " is placed already (" + placed.check->origin +
                                 "); the bench loads each module once"};
                }
            }
            layout.gauges.push_back(GaugePlacement{Label(line, layout.gauges), module->string(),
                                                   area.x + line.position.x, area.y + line.position.y,
                                                   PlacementCheck{origin, line.gaugeName, line.size, area}});
        }
        layout.size.width = area.right();
        layout.size.height = std::max(layout.size.height, area.height);
        left = area.right() + kWindowGap;
    }
    return layout;
}

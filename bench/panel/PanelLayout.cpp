#include "bench/panel/PanelLayout.h"

#include <algorithm>
#include <filesystem>

#include "bench/panel/GaugesFolder.h"
#include "bench/text/TextFile.h"

namespace {

constexpr int32_t kAdiLeft = 470;

// How the log, messages and scenario clicks name a placed gauge: by its kind
// for the first of each, else by its module. A one-name line names the
// module only, so the module names of our gauges tell the kind too.
std::string Label(const PanelGaugeLine& line, const std::vector<GaugePlacement>& placed) {
    struct Kind {
        const char* name;  // a gauge's or a module's, lower case
        const char* kind;
    };
    static constexpr Kind kKinds[] = {
        {"qv737_radio", "radio"}, {"vrex_adi", "adi"}, {"vrex_blue_adi", "adi"}, {"vrex_grey_adi", "adi"}};
    const std::string name = LowerCase(line.gaugeName.empty() ? line.module : line.gaugeName);
    const auto known = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const Kind& k) { return name == k.name; });
    const std::string kind = known == std::end(kKinds) ? line.module : known->kind;
    const bool taken = std::any_of(placed.begin(), placed.end(), [&](const GaugePlacement& p) { return p.label == kind; });
    return taken ? line.module : kind;
}

}  // namespace

std::vector<GaugePlacement> StandardPanel(const std::string& gaugesFolder, const std::string& radioSkin,
                                          const std::string& adiSkin) {
    const std::string adiModule = adiSkin == "blue" ? "Vrex_Blue_ADI" : "Vrex_Grey_ADI";
    return {
        GaugePlacement{"radio", gaugesFolder + "/" + radioSkin + "/qv737_Radio" + kModuleSuffix, 0, 0, std::nullopt},
        GaugePlacement{"adi", gaugesFolder + "/" + adiModule + kModuleSuffix, kAdiLeft, 0, std::nullopt},
    };
}

Result<PanelLayout> LayOutPanelFile(const PanelFile& file, const std::string& gaugesFolder,
                                    const std::string& radioSkin) {
    PanelLayout layout{{}, frame::Size{0, 0}, IgnoredNote(file)};
    int32_t left = 0;
    for (const PanelWindow& window : file.windows) {
        if (!window.sizeMm) continue;  // the reader lets only windows without gauges go without one
        if (!window.sizeMm->height) {
            return Error{file.source + ":" + std::to_string(window.line) + ": [" + window.section +
                         "] gives size_mm its width alone, and the bench does not yet take the height from the "
                         "window's bitmap or gauges; give size_mm a width and a height"};
        }
        const PixelRect area{left, 0, window.sizeMm->width, *window.sizeMm->height};
        for (const PanelGaugeLine& line : window.gauges) {
            const std::string origin = file.source + ":" + std::to_string(line.line);
            if (line.position.x < 0 || line.position.y < 0) {
                return Error{origin + ": " + line.key + " lies at " + std::to_string(line.position.x) + "," +
                             std::to_string(line.position.y) + ", left of or above its window, and the bench does not "
                             "yet draw gauges clipped by their window"};
            }
            Result<std::string> module = FindModule(gaugesFolder, radioSkin, line.module);
            if (!module) return Error{origin + ": " + module.message()};
            // One module holds one gauge's state: the same module twice would share it.
            for (const GaugePlacement& placed : layout.gauges) {
                std::error_code error;
                if (std::filesystem::equivalent(placed.modulePath, *module, error)) {
                    return Error{origin + ": " + line.module + " is placed already (" + placed.check->origin +
                                 "); the bench loads each module once"};
                }
            }
            layout.gauges.push_back(GaugePlacement{Label(line, layout.gauges), *module, area.x + line.position.x,
                                                   area.y + line.position.y,
                                                   PlacementCheck{origin, line.gaugeName, line.size, area}});
        }
        layout.windows.width = area.right();
        layout.windows.height = std::max(layout.windows.height, area.height);
        left = area.right() + kWindowGap;
    }
    return layout;
}

Result<PanelLayout> LayOutPanel(const std::string& panelPath, const std::string& gaugesFolder,
                                const std::string& radioSkin, const std::string& adiSkin) {
    if (panelPath.empty()) return PanelLayout{StandardPanel(gaugesFolder, radioSkin, adiSkin), frame::Size{0, 0}, ""};
    Result<std::string> text = ReadTextFile(panelPath);
    if (!text) return text.error();
    Result<PanelFile> file = ParsePanelFile(*text, panelPath);
    if (!file) return file.error();
    return LayOutPanelFile(*file, gaugesFolder, radioSkin);
}

/*
 * Turns a panel path into gauge placements. An empty path gives the standard panel without
 * touching a file; any other is read, parsed and laid out, and the first step that fails returns
 * its error.
 */
#include "bench/run/PanelSetup.h"

#include "bench/render/PanelFileLayout.h"
#include "bench/simulation/Scenario.h"

using namespace frame;

Result<PanelSetup> SetUpPanel(const std::string& panelPath, const std::string& gaugesFolder, const std::string& radioSkin,
                              const std::string& adiSkin) {
    if (panelPath.empty()) return PanelSetup{StandardPanel(gaugesFolder, radioSkin, adiSkin), Size{0, 0}, ""};
    Result<std::string> text = ReadTextFile(panelPath);
    if (!text) return text.error();
    Result<PanelFile> file = ParsePanelFile(*text, panelPath);
    if (!file) return file.error();
    // The ADI skin has no say here; it counts only for the standard panel.
    Result<PanelFileLayout> layout = LayOutPanelFile(*file, gaugesFolder, radioSkin);
    if (!layout) return layout.error();
    return PanelSetup{std::move(layout->gauges), layout->size, IgnoredNote(*file)};
}

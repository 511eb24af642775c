#include "bench/panel/PanelLayout.h"

#include <algorithm>
#include <filesystem>

#include "bench/panel/GaugesFolder.h"
#include "bench/render/BmpImage.h"
#include "flight/Scenario.h"
#include "flight/StandardPanel.h"
#include "flight/text/LowerCase.h"
#include "flight/text/NearestName.h"
#include "flight/text/NumberText.h"
#include "flight/text/TextFile.h"

namespace bench {

using namespace flight;

namespace {

// How the log, messages and scenario clicks name a placed gauge: by its kind
// for the first of each, else by its module. A one-name line names the
// module only, so the module names of our gauges tell the kind too.
std::string Label(const PanelGaugeLine& line, const std::vector<GaugePlacement>& placed) {
    const std::string ours = OurGaugeLabel(line.gaugeName.empty() ? line.module : line.gaugeName);
    const std::string kind = ours.empty() ? line.module : ours;
    const bool taken = std::any_of(placed.begin(), placed.end(), [&](const GaugePlacement& p) { return p.label == kind; });
    return taken ? line.module : kind;
}

// A window's face, its size found and its bitmap read; what the bench takes
// in its own way is noted. None for a window without size_mm that has no
// bitmap it can be drawn from: the reader lets only windows without gauges
// go without size_mm, so such a window has nothing to show.
std::optional<WindowFace> Face(const std::string& source, const PanelWindow& window,
                               const std::filesystem::path& panelFolder, std::vector<std::string>& notes) {
    const std::string where = source + ":" + std::to_string(window.line) + ": [" + window.section + "]";
    WindowFace face{PixelRect{0, 0, 0, 0}, window.title, Canvas(), false};
    std::string unread;  // why the window's bitmap cannot be drawn
    if (!window.background.empty()) {
        const std::optional<std::filesystem::path> path = FindFileInAnyCase(panelFolder, window.background);
        Result<Canvas> bitmap = path ? ReadBmpFile(path->string()) : Result<Canvas>(Error{"not in the panel's folder"});
        if (bitmap && bitmap->width() > 0 && bitmap->height() > 0) {
            face.background = std::move(*bitmap);
        } else {
            unread = bitmap ? std::string("it holds no pixels") : bitmap.message();
        }
    }
    if (!window.sizeMm) {
        if (!unread.empty()) {
            notes.push_back(where + " has no size_mm and its background " + window.background + " cannot be drawn (" +
                            unread + "); the window is left out");
        }
        if (face.background.width() == 0) return std::nullopt;
        face.area.width = face.background.width();
        face.area.height = face.background.height();
        notes.push_back(where + " has a background but no size_mm and no gauges; it is drawn at its background's size, " +
                        std::to_string(face.area.width) + " x " + std::to_string(face.area.height));
        return face;
    }
    if (!unread.empty()) notes.push_back(where + ": the background " + window.background + " is drawn as an outline: " + unread);
    face.area.width = window.sizeMm->width;
    face.area.height = window.sizeMm->height.value_or(0);
    if (window.sizeMm->height) return face;
    if (face.background.width() > 0) {
        const int64_t height = (int64_t{face.area.width} * face.background.height() + face.background.width() / 2) /
                               face.background.width();
        face.area.height = static_cast<int32_t>(std::max<int64_t>(1, height));
        notes.push_back(where + " gives size_mm its width alone; its height, " + std::to_string(face.area.height) +
                        ", follows its background's aspect");
        return face;
    }
    face.heightFollowsGauges = true;
    for (const PanelGaugeLine& line : window.gauges) {
        if (line.size) {
            const frame::Size size = ResolveGaugeSize(line.size, frame::Size{line.size->width, line.size->width});
            face.area.height = std::max(face.area.height, line.position.y + size.height);
        }
    }
    notes.push_back(where + " gives size_mm its width alone and has no background; its height is the extent of its "
                    "gauges");
    return face;
}

// Places the faces on the canvas (see PanelLayout.h).
void Arrange(const std::vector<const PanelWindow*>& windows, std::vector<WindowFace>& faces) {
    // The columns: left, centre and right, each from top to bottom by row,
    // then a column of each window without a position.
    std::vector<std::vector<size_t>> columns(3);
    for (int32_t row = 0; row < 3; ++row) {
        for (size_t i = 0; i < windows.size(); ++i) {
            const std::optional<int32_t> position = windows[i]->position;  // 0 to 8, as read
            if (position && *position / 3 == row) columns[static_cast<size_t>(*position % 3)].push_back(i);
        }
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!windows[i]->position) columns.push_back({i});
    }
    int32_t left = 0;
    for (const std::vector<size_t>& column : columns) {
        if (column.empty()) continue;
        int32_t top = 0;
        int32_t width = 0;
        for (size_t i : column) {
            if (HasTitleStrip(faces[i])) top += kTitleHeight;
            faces[i].area.x = left;
            faces[i].area.y = top;
            top += faces[i].area.height + kWindowGap;
            width = std::max(width, faces[i].area.width);
        }
        left += width + kWindowGap;
    }
}

// "; did you mean qv737_Radio?" after a module the folder lacks that is a
// slip of `meant`; empty for none.
std::string Suggestion(const std::optional<std::string>& meant) {
    return meant ? "; did you mean " + *meant + "?" : std::string();
}

}  // namespace

std::optional<RepeatedModule> FindRepeatedModule(const std::vector<GaugePlacement>& gauges) {
    for (size_t repeat = 1; repeat < gauges.size(); ++repeat) {
        for (size_t first = 0; first < repeat; ++first) {
            std::error_code error;
            if (std::filesystem::equivalent(gauges[first].modulePath, gauges[repeat].modulePath, error)) {
                return RepeatedModule{first, repeat};
            }
        }
    }
    return std::nullopt;
}

bool HasTitleStrip(const WindowFace& face) { return face.background.width() == 0 && !face.title.empty(); }

std::vector<GaugePlacement> StandardPanel(const std::string& gaugesFolder, const std::string& radioSkin,
                                          const std::string& adiSkin) {
    const std::string adiModule = adiSkin == "blue" ? kBlueAdiModule : kGreyAdiModule;
    const std::vector<MappedGauge> map = StandardPanelMap();
    const auto place = [&](const MappedGauge& gauge, const std::string& modulePath) {
        return GaugePlacement{gauge.label, modulePath, gauge.drawn.x, gauge.drawn.y, std::nullopt};
    };
    // The radio skin's folder, as the build lays it out; else the gauges
    // folder itself, where the package puts the chosen skin's radio stack.
    const std::string skinRadio = gaugesFolder + "/" + radioSkin + "/" + kRadioModule + kModuleSuffix;
    const std::string packagedRadio = gaugesFolder + "/" + kRadioModule + kModuleSuffix;
    std::error_code error;
    const bool packaged = !std::filesystem::exists(skinRadio, error) && std::filesystem::exists(packagedRadio, error);
    return {place(map[0], packaged ? packagedRadio : skinRadio),
            place(map[1], gaugesFolder + "/" + adiModule + kModuleSuffix)};
}

Result<PanelLayout> LayOutPanelFile(const PanelFile& file, const std::string& gaugesFolder,
                                    const std::string& radioSkin) {
    PanelLayout layout{{}, frame::Size{0, 0}, {}, {}, file.notes, file.source};
    if (std::string ignored = IgnoredNote(file); !ignored.empty()) layout.notes.push_back(ignored);
    const std::filesystem::path panelFolder = std::filesystem::path(file.source).parent_path();
    std::vector<const PanelWindow*> shown;
    for (size_t index = 0; index < file.windows.size(); ++index) {
        const PanelWindow& window = file.windows[index];
        std::optional<WindowFace> face = Face(file.source, window, panelFolder, layout.notes);
        if (!face) continue;
        face->window = index;
        shown.push_back(&window);
        layout.faces.push_back(std::move(*face));
    }
    Arrange(shown, layout.faces);
    struct Missing {
        std::string module;      // as first written
        std::vector<int> lines;  // every line that places it
    };
    std::vector<Missing> missing;  // each module once, in the order first met
    for (size_t face = 0; face < shown.size(); ++face) {
        const PanelWindow& window = *shown[face];
        const PixelRect area = layout.faces[face].area;
        for (const PanelGaugeLine& line : window.gauges) {
            const std::string origin = file.source + ":" + std::to_string(line.line);
            const int32_t x = area.x + line.position.x;
            const int32_t y = area.y + line.position.y;
            Result<std::string> module = FindModule(gaugesFolder, radioSkin, line.module);
            if (!module) {
                const frame::Size size = ResolveGaugeSize(line.size, frame::Size{kMarkerSide, kMarkerSide});
                layout.placeholders.push_back(Placeholder{GaugeLineName(line), line.line, PixelRect{x, y, size.width, size.height}, face});
                auto known = std::find_if(missing.begin(), missing.end(),
                                          [&](const Missing& m) { return SameInAnyCase(m.module, line.module); });
                if (known == missing.end()) known = missing.insert(missing.end(), Missing{line.module, {}});
                known->lines.push_back(line.line);
                continue;
            }
            layout.gauges.push_back(GaugePlacement{Label(line, layout.gauges), *module, x, y,
                                                   PlacementCheck{origin, line.gaugeName, line.size, face, GaugeLineName(line), line.line}});
        }
    }
    if (const std::optional<RepeatedModule> repeated = FindRepeatedModule(layout.gauges)) {
        const GaugePlacement& repeat = layout.gauges[repeated->repeat];
        return Error{repeat.check->origin + ": " + repeat.label + " is placed already (" +
                     layout.gauges[repeated->first].check->origin + "); the bench loads each module once"};
    }
    for (const WindowFace& face : layout.faces) {
        layout.windows.width = std::max(layout.windows.width, face.area.right());
        layout.windows.height = std::max(layout.windows.height, face.area.bottom());
    }
    if (!missing.empty()) {
        const std::vector<std::string> known = ModuleNames(gaugesFolder, radioSkin);
        std::string list;
        for (const Missing& m : missing) {
            const std::optional<std::string> meant = NearestName(m.module, known);
            list += (list.empty() ? "" : ", ") + m.module + " (" + LinesText(m.lines) + Suggestion(meant) + ")";
            for (Placeholder& placeholder : layout.placeholders) {
                const bool placed = std::find(m.lines.begin(), m.lines.end(), placeholder.line) != m.lines.end();
                if (placed && meant) placeholder.meant = *meant;
            }
        }
        const size_t count = layout.placeholders.size();
        if (layout.gauges.empty()) {
            return Error{file.source + ": none of the panel's gauges is in the gauges folder " + gaugesFolder + ": " + list};
        }
        layout.notes.push_back(file.source + ": " + std::to_string(count) + (count == 1 ? " gauge" : " gauges") +
                               " of modules not in the gauges folder " + (count == 1 ? "is" : "are") +
                               " drawn as placeholders: " + list);
    }
    return layout;
}

Result<PanelLayout> LayOutPanel(const std::string& panelPath, const std::string& gaugesFolder,
                                const std::string& radioSkin, const std::string& adiSkin) {
    if (panelPath.empty()) return PanelLayout{StandardPanel(gaugesFolder, radioSkin, adiSkin), frame::Size{0, 0}, {}, {}, {}, {}};
    Result<std::string> text = ReadTextFile(panelPath);
    if (!text) return text.error();
    Result<PanelFile> file = ParsePanelFile(*text, panelPath);
    if (!file) return file.error();
    return LayOutPanelFile(*file, gaugesFolder, radioSkin);
}

}  // namespace bench

/*
 * Finds gauge modules on disk and sets the process's working directory for their sounds.
 * FindModule searches the gauges folder and then the radio skin's folder through
 * FindFileInAnyCase, while ModuleNames lists the same two folders. WorkInGaugesFolder changes the
 * working directory for the whole process, so relative paths used after it resolve differently.
 */
#include "bench/panel/GaugesFolder.h"

#include <algorithm>
#include <cstdio>

#include "flight/text/EchoedText.h"
#include "bench/panel/PanelFile.h"
#include "flight/text/LowerCase.h"

namespace bench {

using namespace flight;

namespace fs = std::filesystem;

std::optional<fs::path> FindFileInAnyCase(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // An exact match needs no listing, and it wins when two files differ only in case.
    if (fs::is_regular_file(folder / name, error)) return folder / name;
    const std::string wanted = LowerCase(name);
    // A folder that cannot be opened or read further ends the loop, and the caller gets the same
    // empty answer as for a missing file.
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error) && LowerCase(entry->path().filename().string()) == wanted) return entry->path();
    }
    return std::nullopt;
}

bool IsRadioSkin(const std::string& skin) { return skin == "tan" || skin == "grey"; }
bool IsAdiSkin(const std::string& skin) { return skin == "blue" || skin == "grey"; }

Result<std::string> FindModule(const std::string& gaugesFolder, const std::string& radioSkin, const std::string& name) {
    const std::string fileName = name + kModuleSuffix;
    std::optional<fs::path> module = FindFileInAnyCase(gaugesFolder, fileName);
    // The skin's folder is tried only when the gauges folder has no match, so a module in both is
    // taken from the gauges folder.
    if (!module) module = FindFileInAnyCase(fs::path(gaugesFolder) / radioSkin, fileName);
    if (!module) {
        return Error{"no module " + QuotedText(name) + " in the gauges folder (looked for " + fileName + " in " +
                     gaugesFolder + " and in its " + radioSkin + " folder)"};
    }
    return module->string();
}

std::vector<std::string> ModuleNames(const std::string& gaugesFolder, const std::string& radioSkin) {
    std::vector<std::string> names = {kRadioModule, kBlueAdiModule, kGreyAdiModule};
    // Sorted, as a folder lists its files in no order of its own.
    std::vector<std::string> found;
    for (const fs::path& folder : {fs::path(gaugesFolder), fs::path(gaugesFolder) / radioSkin}) {
        std::error_code error;
        // A folder that cannot be listed, such as a skin folder that is not there, adds no names
        // and is not an error.
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            if (entry->is_regular_file(error) && entry->path().extension() == kModuleSuffix) {
                found.push_back(entry->path().stem().string());
            }
        }
    }
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) {
        const auto same = [&](const std::string& known) { return SameInAnyCase(known, name); };
        // Our own names are in the list already, so a file called QV737_RADIO adds nothing to
        // qv737_Radio. Among found names that differ only in case, the first in sorted order
        // stays.
        if (std::none_of(names.begin(), names.end(), same)) names.push_back(name);
    }
    return names;
}

Result<std::filesystem::path> WorkInGaugesFolder(const std::string& gaugesFolder) {
    // Made absolute before the working directory changes, so the path returned still names the
    // same folder afterwards.
    const fs::path gauges = fs::absolute(gaugesFolder);
    if (!fs::is_directory(gauges)) return Error{gaugesFolder + ": there is no such gauges folder"};
    // The build's layout has Sound inside the gauges folder; the
    // simulator's has it beside, and the simulator's folder holds both.
    const fs::path working =
        !fs::is_directory(gauges / "Sound") && fs::is_directory(gauges.parent_path() / "Sound") ? gauges.parent_path()
                                                                                                 : gauges;
    std::error_code error;
    fs::current_path(working, error);
    if (error) return Error{working.string() + ": cannot work in the gauges' folder (" + error.message() + ")"};
    // A missing Sound folder is only warned about; the call still succeeds with the gauges folder
    // as the working directory.
    if (!fs::is_directory(working / "Sound")) {
        std::fprintf(stderr, "gaugebench: warning: %s has no Sound folder in it or beside it; the gauges will play nothing\n",
                     gaugesFolder.c_str());
    }
    return working;
}

}  // namespace bench

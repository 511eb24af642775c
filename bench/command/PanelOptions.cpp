#include "bench/command/PanelOptions.h"

#include <filesystem>

#include "bench/panel/GaugesFolder.h"

namespace bench {

using namespace flight;

namespace fs = std::filesystem;

namespace {

// A word option that also notes that it was given.
ValueOption GivenWordOption(const char* name, const char* takes, bool (*allowed)(const std::string&),
                            std::string& field, bool& given) {
    ValueOption option = WordOption(name, takes, allowed, field);
    option.take = [take = option.take, &given](const std::string& value) {
        given = take(value);
        return given;
    };
    return option;
}

}  // namespace

std::vector<ValueOption> PanelValueOptions(PanelOptions& options) {
    return {
        PathOption("--scenario", "a file", options.scenarioPath),
        PathOption("--panel", "a panel configuration file", options.panelPath),
        PathOption("--gauges", "a folder", options.gaugesFolder),
        GivenWordOption("--radio-skin", "tan or grey", IsRadioSkin, options.radioSkin, options.radioSkinGiven),
        GivenWordOption("--adi-skin", "blue or grey", IsAdiSkin, options.adiSkin, options.adiSkinGiven),
    };
}

Status CheckPanelOptions(const PanelOptions& options) {
    if (options.adiSkinGiven && !options.panelPath.empty()) {
        return Error{"--adi-skin chooses the standard panel's ADI; with --panel the file's gauge line names the ADI's "
                     "module: Vrex_Blue_ADI or Vrex_Grey_ADI"};
    }
    return Ok();
}

std::string RadioSkinNote(const PanelOptions& options, const PanelLayout& layout) {
    if (!options.radioSkinGiven || options.panelPath.empty()) return "";
    // The layout names a module found in the skin's folder by that folder's path.
    const fs::path skinFolder = fs::absolute(fs::path(options.gaugesFolder) / options.radioSkin).lexically_normal();
    for (const GaugePlacement& placement : layout.gauges) {
        if (fs::absolute(placement.modulePath).lexically_normal().parent_path() == skinFolder) return "";
    }
    return "--radio-skin " + options.radioSkin + " chose no module: every module the panel loads lies in the "
           "gauges folder " + options.gaugesFolder + " itself; the skin's folder is looked in only for a module "
           "the gauges folder lacks";
}

}  // namespace bench

/*
 * Binds the shared command line options to the fields of one PanelOptions, so that reading an
 * argument fills its field. The two skin options also record that they were given, which the
 * default values alone could not show. CheckPanelOptions uses that record once reading is over,
 * and RadioSkinNote uses it once the panel's layout is known.
 */
#include "bench/command/PanelOptions.h"

#include <filesystem>

#include "bench/panel/GaugesFolder.h"
#include "flight/text/NumberText.h"

namespace bench {

using namespace flight;

namespace fs = std::filesystem;

namespace {

// A word option that also notes that it was given.
ValueOption GivenWordOption(const char* name, const char* takes, bool (*allowed)(const std::string&),
                            std::string& field, bool& given) {
    ValueOption option = WordOption(name, takes, allowed, field);
    // The old function is copied into the lambda before the assignment replaces it, so the wrapper
    // calls the original and not itself. `given` is held by reference and must outlive the option.
    option.take = [take = option.take, &given](const std::string& value) {
        // Follows the latest attempt: a refused word clears the flag again.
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
        NumberOption("--fps", kFrameRates, options.frameRate),
    };
}

std::string PanelOptionsUsage() {
    const std::string radioSkin = kDefaultRadioSkin;
    const std::string adiSkin = kDefaultAdiSkin;
    const std::string adiModules = std::string(kBlueAdiModule) + " or " + kGreyAdiModule;
    return "  --panel FILE         lay the panel out as this panel configuration file\n"
           "                       (panel.cfg) does: its windows in columns by their\n"
           "                       position=, each gauge where its line puts it; modules\n"
           "                       from --gauges, or from its --radio-skin folder\n"
           "                       (default: the standard panel, the ADI right of the\n"
           "                       radio stack)\n"
           "  --gauges DIR         the modules and Sound/, laid out as <build>/gauges\n"
           "                       (default: the gauges folder of this build)\n"
           "  --radio-skin SKIN    tan or grey (default " + radioSkin + "); with --panel, the folder\n"
           "                       of the gauges folder a module is looked for in after\n"
           "                       the gauges folder itself\n"
           "  --adi-skin SKIN      blue or grey (default " + adiSkin + "); not with --panel, whose\n"
           "                       gauge line names the ADI's module:\n"
           "                       " + adiModules + "\n"
           "  --fps N              simulator frames per second (default " + ShownNumber(kDefaultFrameRate) + "):\n"
           "                       " + RangeText(kFrameRates) + "\n";
}

Status CheckPanelOptions(const PanelOptions& options) {
    // The flag decides, not the skin's value, so naming the default skin beside --panel is refused
    // too.
    if (options.adiSkinGiven && !options.panelPath.empty()) {
        return Error{"--adi-skin chooses the standard panel's ADI; with --panel the file's gauge line names the ADI's "
                     "module: " + std::string(kBlueAdiModule) + " or " + kGreyAdiModule};
    }
    return Ok();
}

std::string RadioSkinNote(const PanelOptions& options, const PanelLayout& layout) {
    // Without both --radio-skin and --panel there is nothing to tell.
    if (!options.radioSkinGiven || options.panelPath.empty()) return "";
    // The layout names a module found in the skin's folder by that folder's path.
    const fs::path skinFolder = fs::absolute(fs::path(options.gaugesFolder) / options.radioSkin).lexically_normal();
    // One module from the skin's folder is enough for silence; a layout without gauges falls
    // through to the note.
    for (const GaugePlacement& placement : layout.gauges) {
        // Both paths are made absolute and normalized as text, so a module in "gauges/./tan"
        // matches the folder "gauges/tan". Symbolic links are not resolved, and only a module
        // directly in the folder counts, not one in a subfolder.
        if (fs::absolute(placement.modulePath).lexically_normal().parent_path() == skinFolder) return "";
    }
    return "--radio-skin " + options.radioSkin + " chose no module: every module the panel loads lies in the "
           "gauges folder " + options.gaugesFolder + " itself; the skin's folder is looked in only for a module "
           "the gauges folder lacks";
}

}  // namespace bench

#pragma once
// The gauges folder, laid out as the build lays out <build>/gauges: the
// modules, the radio stack's skins each in a folder of its own, and Sound/.
// The package puts the chosen skin's radio stack into the simulator's Gauges
// folder itself, so a module is looked for in both places.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bench/panel/PanelPlatform.h"

namespace bench {

// Our modules' names, as the package names their files: the radio stack
// (one name for both skins) and the ADI of each skin.
constexpr const char* kRadioModule = "qv737_Radio";
constexpr const char* kBlueAdiModule = "Vrex_Blue_ADI";
constexpr const char* kGreyAdiModule = "Vrex_Grey_ADI";

// The skins the standard panel has unless told otherwise.
constexpr const char* kDefaultRadioSkin = "tan";
constexpr const char* kDefaultAdiSkin = "blue";

// "tan" or "grey"; "blue" or "grey".
bool IsRadioSkin(const std::string& skin);
bool IsAdiSkin(const std::string& skin);

// The file in `folder` whose name is `name` in any case, as the simulator's
// file system matches names (a module, a window's bitmap); the exact name
// first. An empty folder is the working directory.
std::optional<std::filesystem::path> FindFileInAnyCase(const std::filesystem::path& folder, const std::string& name);

// The file of the module `name`: <gauges>/<name><kModuleSuffix>, or else
// <gauges>/<radioSkin>/<name><kModuleSuffix>. The name matches the file in any case, as
// it does on the simulator's file system; the exact name is taken first.
Result<std::string> FindModule(const std::string& gaugesFolder, const std::string& radioSkin, const std::string& name);

// The names a panel line could give a module: ours, then every module in
// the gauges folder and in its radio skin's folder by its file's name, each
// name once in any case.
std::vector<std::string> ModuleNames(const std::string& gaugesFolder, const std::string& radioSkin);

// Makes the folder that holds the Sound folder the working directory, as
// the simulator works in its own: the gauges open their sounds as
// .\Sound\<name>.wav against it. That is the gauges folder itself as the
// build lays it out, or the folder that holds it when Sound lies beside it,
// as in the simulator's folder. Warns when there is no Sound folder.
// Gives the folder worked in.
Result<std::filesystem::path> WorkInGaugesFolder(const std::string& gaugesFolder);

}  // namespace bench

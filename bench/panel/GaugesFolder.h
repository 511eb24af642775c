#pragma once
// The gauges folder, laid out as the build lays out <build>/gauges: the
// modules, the radio stack's skins each in a folder of its own, and Sound/.
// The package puts the chosen skin's radio stack into the simulator's Gauges
// folder itself, so a module is looked for in both places.
#include <filesystem>
#include <optional>
#include <string>

#include "base/Result.h"

namespace bench {

constexpr const char* kModuleSuffix = ".so";  // the bench runs the native modules

// "tan" or "grey"; "blue" or "grey".
bool IsRadioSkin(const std::string& skin);
bool IsAdiSkin(const std::string& skin);

// The file in `folder` whose name is `name` in any case, as the simulator's
// file system matches names (a module, a window's bitmap); the exact name
// first. An empty folder is the working directory.
std::optional<std::filesystem::path> FindFileInAnyCase(const std::filesystem::path& folder, const std::string& name);

// The file of the module `name`: <gauges>/<name>.so, or else
// <gauges>/<radioSkin>/<name>.so. The name matches the file in any case, as
// it does on the simulator's file system; the exact name is taken first.
Result<std::string> FindModule(const std::string& gaugesFolder, const std::string& radioSkin, const std::string& name);

// Makes the gauges folder the working directory, as the simulator works in
// its own: the gauges open their sounds as .\Sound\<name>.wav against it.
// Warns when the folder has no Sound folder.
Status WorkInGaugesFolder(const std::string& gaugesFolder);

}  // namespace bench

#pragma once
// This program's own file, where the system tells it (posix/: /proc/self/exe,
// win32/: GetModuleFileName); empty where it does not.
#include <filesystem>

namespace bench {

std::filesystem::path ProgramFile();

}  // namespace bench

/*
 * Finds the font by the running program's own location, so the working directory plays no part.
 */
#include "bench/render/TextRenderer.h"

#include <windows.h>

#include <filesystem>

namespace bench {

std::vector<std::string> DefaultFontPaths() {
    char program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    // A length equal to the buffer's size means the path was cut short.
    if (length == 0 || length == sizeof program) return {};
    return {(std::filesystem::path(program).parent_path() / "fonts" / "LiberationSans-Regular.ttf").string()};
}

const char* const kFontRemedy = "the fonts folder that comes with gaugebench.exe belongs beside it";

}  // namespace bench

/*
 * Asks Windows for the path; a length of 0 means failure, a full buffer a truncated path.
 */
#include "bench/command/ProgramFile.h"

#include <windows.h>

namespace bench {

std::filesystem::path ProgramFile() {
    char program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    if (length == 0 || length == sizeof program) return {};
    return std::filesystem::path(std::string(program, length));
}

}  // namespace bench

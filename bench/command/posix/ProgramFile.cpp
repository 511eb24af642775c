/*
 * Reads the link without throwing; a failure becomes an empty path through the error code.
 */
#include "bench/command/ProgramFile.h"

namespace bench {

std::filesystem::path ProgramFile() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace bench

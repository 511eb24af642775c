// pecheck's command line, as a plain record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace pecheck {

struct BitmapArgument {
    uint32_t id = 0;
    std::string file;
};

struct CommandLine {
    bool help = false;
    std::string module;
    std::string kind;
    std::string importList;
    std::vector<BitmapArgument> bitmaps;
    std::string objdump;  // when given, the module's instructions are checked too
};

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments);

extern const char* const kUsage;

}  // namespace pecheck

// The version resource (VS_VERSIONINFO): its fixed file version and the
// strings of its StringFileInfo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace pecheck {

struct VersionString {
    std::string table;  // language and code page, e.g. "040904E4"
    std::string key;
    std::string value;
};

struct VersionInfo {
    uint32_t fileVersionMs = 0;  // major << 16 | minor
    uint32_t fileVersionLs = 0;  // build << 16 | revision
    std::vector<VersionString> strings;
};

Result<VersionInfo> ReadVersionInfo(const std::vector<uint8_t>& data);

}  // namespace pecheck

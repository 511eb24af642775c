#pragma once
// How a Linux gauge module carries its bitmaps: in place of a resource
// section, one exported table of (id, bytes) entries. Each entry holds what a
// Windows bitmap resource holds: the bitmap file without its 14-byte header.
#include <cstdint>

struct EmbeddedResource {
    uint32_t id;
    uint32_t bytes;
    const uint8_t* data;
};

struct EmbeddedResourceTable {
    uint32_t count;
    const EmbeddedResource* entries;
};

constexpr const char* kEmbeddedResourcesSymbol = "GaugeResources";

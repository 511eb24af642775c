#pragma once
// What a process holds of the operating system, for lifetime checks: open
// handles (descriptors on Linux) and committed memory.
#include <cstddef>

namespace host {

struct ProcessCounters {
    size_t handles;
    size_t memoryBytes;
};

ProcessCounters ReadProcessCounters();

}  // namespace host

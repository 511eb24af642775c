#include "host/ProcessCounters.h"

#include <windows.h>

namespace host {

namespace {

// The committed memory of the process's address space, region by region as
// VirtualQuery reports it: heaps, stacks, loaded modules, mapped views.
// GetProcessMemoryInfo's figures come from the operating system's view of the
// process instead, and under Wine running in an emulator that is the
// emulator's process, whose cache of translated code grows each time a
// module's code is mapped again.
size_t CommittedBytes() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const char* address = static_cast<const char*>(system.lpMinimumApplicationAddress);
    const char* const end = static_cast<const char*>(system.lpMaximumApplicationAddress);
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region;
    while (address < end && VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT) committed += region.RegionSize;
        address = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return committed;
}

}  // namespace

ProcessCounters ReadProcessCounters() {
    ProcessCounters counters{0, 0};
    DWORD handles = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &handles)) counters.handles = handles;
    counters.memoryBytes = CommittedBytes();
    return counters;
}

}  // namespace host

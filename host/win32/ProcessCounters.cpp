#include "host/ProcessCounters.h"

#include <windows.h>
#include <psapi.h>

ProcessCounters ReadProcessCounters() {
    ProcessCounters counters{0, 0};
    DWORD handles = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &handles)) counters.handles = handles;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)) counters.memoryBytes = memory.PagefileUsage;
    return counters;
}

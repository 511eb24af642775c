#pragma once
// The process's platform set for one panel while it lives: natively as every
// host of ours sets it (host/HostPlatform.h: shared blocks of its own, named
// by `sharedMemoryPrefix`, the process id and a dash; the host's main window
// registered and active for the gauges' sound calls); message boxes answered
// OK and logged as "message" rows. Its end takes the
// message-box hook, which refers to the log, away again. Natively the
// gauges share our platform library, which the set configures (posix/); the
// Windows modules call the system, and each is pointed at the stand-ins
// once loaded (win32/): Windows names their blocks per session already.
#include <string>

#include "base/Result.h"
#include "bench/watch/PanelLog.h"

namespace bench {

// The file name ending of the modules this build flies: ".so" natively,
// ".gau" on Windows.
extern const char* const kModuleSuffix;

// Readies a module the host has just loaded (its handle), before any of its
// routines runs: on Windows its message box is pointed at the log's, and,
// while the sound output is the recorder, its DirectSound at the recorder's.
// Natively there is nothing to do: the platform library serves the module.
Status PrepareLoadedModule(void* moduleHandle);

class PanelPlatform {
public:
    PanelPlatform(const std::string& sharedMemoryPrefix, PanelLog& log);
    ~PanelPlatform();
    PanelPlatform(const PanelPlatform&) = delete;
    PanelPlatform& operator=(const PanelPlatform&) = delete;
};

}  // namespace bench

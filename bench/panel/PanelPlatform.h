#pragma once
// The process's platform set for one panel while it lives: shared blocks of
// its own, named by `sharedMemoryPrefix`, the process id and a dash; the
// host's main window registered and active for the gauges' sound calls;
// message boxes answered OK and logged as "message" rows. Its end takes the
// message-box hook, which refers to the log, away again.
#include <string>

#include "bench/watch/PanelLog.h"

namespace bench {

class PanelPlatform {
public:
    PanelPlatform(const std::string& sharedMemoryPrefix, PanelLog& log);
    ~PanelPlatform();
    PanelPlatform(const PanelPlatform&) = delete;
    PanelPlatform& operator=(const PanelPlatform&) = delete;
};

}  // namespace bench

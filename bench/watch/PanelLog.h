#pragma once
// The event log with where the flight stands: every row the gauges' calls
// make is stamped with this time and frame and the gauge whose call runs.
#include <cstdint>
#include <optional>
#include <string>

#include "base/HexText.h"
#include "bench/output/EventLog.h"
#include "bench/watch/SoundWatcher.h"
#include "host/PanelHost.h"

namespace bench {

struct PanelLog {
    EventLog events;
    std::optional<SoundWatcher> sounds;  // set once the sound output is chosen
    double clockSeconds = 0;
    uint64_t frame = 0;
    std::string calling = "panel";

    // A row at the current time and frame, by the caller; its index.
    size_t Add(const std::string& kind, const std::string& what, const std::string& detail) {
        return events.Add(LogRow{clockSeconds, frame, calling, kind, what, detail});
    }
    // The sounds started and stopped since the last look, as the caller's.
    void LookAtSounds() { sounds->Look(calling, frame, events); }
};

}  // namespace bench

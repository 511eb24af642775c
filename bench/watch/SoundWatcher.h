#pragma once
// Follows the sound buffers of the platform library, whichever output plays
// them: every start, restart and stop goes into the soundtrack and the log,
// named after the Sound folder's file that holds the same samples.
#include <cstdint>
#include <string>

#include "bench/output/EventLog.h"
#include "bench/output/Soundtrack.h"
#include "host/SoundCatalogue.h"

namespace bench {

class SoundWatcher {
public:
    // Forgets the starts and stops kept so far; the host has chosen the
    // output. `catalogue` names the sounds.
    explicit SoundWatcher(host::SoundCatalogue catalogue);

    // Takes what the recorder kept since the last look and clears it.
    void Look(const std::string& gauge, uint64_t frame, EventLog& log);

    const Soundtrack& soundtrack() const { return soundtrack_; }
    // Starts and restarts seen so far.
    size_t starts() const { return starts_; }

private:
    host::SoundCatalogue catalogue_;
    Soundtrack soundtrack_;
    size_t starts_ = 0;
};

}  // namespace bench

#pragma once
// Follows the recorder output of the platform library: every start, restart
// and stop of a sound buffer goes into the soundtrack and the log, named
// after the Sound folder's file that holds the same samples.
#include <cstdint>
#include <string>

#include "bench/output/EventLog.h"
#include "bench/output/Soundtrack.h"
#include "bench/run/SoundCatalogue.h"

class SoundWatcher {
public:
    // Switches the platform's audio output to the recorder and forgets what
    // it held. `catalogue` names the sounds.
    explicit SoundWatcher(SoundCatalogue catalogue);

    // Takes what the recorder kept since the last look and clears it.
    void Look(const std::string& gauge, uint64_t frame, EventLog& log);

    const Soundtrack& soundtrack() const { return soundtrack_; }
    // Starts and restarts seen so far.
    size_t starts() const { return starts_; }

private:
    SoundCatalogue catalogue_;
    Soundtrack soundtrack_;
    size_t starts_ = 0;
};

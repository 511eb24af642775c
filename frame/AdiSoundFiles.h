#pragma once
// The ADI's sound files as the simulator's Sound folder holds them, and the
// words each callout says: the ADI loads the files, the bench's log and the
// trace name a callout by its file. Both sides read this one list.
#include <cstddef>
#include <iterator>

namespace frame {

// In the order the ADI loads them: the thirteen callouts in the order of its
// callout table, then the flags' click.
constexpr const char* kAdiSoundPaths[] = {
    ".\\Sound\\qvMIN.wav", ".\\Sound\\qv2500.wav", ".\\Sound\\qv1000.wav", ".\\Sound\\qv500.wav",
    ".\\Sound\\qv400.wav", ".\\Sound\\qv300.wav",  ".\\Sound\\qv200.wav",  ".\\Sound\\qv100.wav",
    ".\\Sound\\qv50.wav",  ".\\Sound\\qv40.wav",   ".\\Sound\\qv30.wav",   ".\\Sound\\qv20.wav",
    ".\\Sound\\qv10.wav",  ".\\Sound\\qvFlagClick.wav",
};

// What each callout says, row for row with the first paths.
constexpr const char* kCalloutWords[] = {"minimums", "2500", "1000", "500", "400", "300", "200",
                                         "100",      "50",   "40",   "30",  "20",  "10"};
static_assert(std::size(kCalloutWords) < std::size(kAdiSoundPaths), "the callouts come first, the click after them");

}  // namespace frame

#pragma once
// Ctrl-C (SIGINT) and SIGTERM ask a long run to stop; on Windows Ctrl+C,
// and Ctrl+Break or closing the console, count as SIGINT and SIGTERM
// (posix/, win32/). The handler only notes
// the signal; the run looks at the note between frames, stops there, kills
// its gauges (the ADI then removes its shared block) and removes what it had
// not finished writing. The handler serves once: a second stop signal ends
// the program at once, as it would have without it, after removing the
// names of the shared blocks the process holds.
#include <csignal>

namespace bench {

class StopSignals {
public:
    // Installs the handlers, except for a signal that is ignored; forgets any
    // signal noted before.
    StopSignals();
    // Puts the handlers back that were there before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first of the signals received, 0 while none has been.
    static int Received();
    // "SIGINT", "SIGTERM"; on Windows what the user pressed.
    static const char* Name(int signal);
};

}  // namespace bench

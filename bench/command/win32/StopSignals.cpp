// The stop signals on Windows, where a console program gets Ctrl+C, Ctrl+Break
// and the closing of its console as control events on a thread of their own.
// The handler notes the first (Ctrl+C as SIGINT, the others as SIGTERM) and
// tells Windows it was handled; a second one is left to Windows, which ends
// the program at once. The gauges' named blocks go with the process.
#include "bench/command/StopSignals.h"

#include <windows.h>

namespace bench {

namespace {

volatile std::sig_atomic_t received = 0;

BOOL WINAPI NoteStopEvent(DWORD event) {
    if (received != 0) return FALSE;
    received = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
    return TRUE;
}

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    SetConsoleCtrlHandler(NoteStopEvent, TRUE);
}

StopSignals::~StopSignals() { SetConsoleCtrlHandler(NoteStopEvent, FALSE); }

int StopSignals::Received() { return received; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "Ctrl+C";
        case SIGTERM: return "Ctrl+Break or the console's closing";
        default: return "a stop event";
    }
}

}  // namespace bench

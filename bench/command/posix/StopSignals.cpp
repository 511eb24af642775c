#include "bench/command/StopSignals.h"

#include "platform/posix/PlatformControl.h"

namespace bench {

namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

// Only what is safe in a signal handler. The first signal is noted. A
// second one ends the program at once, by the signal's default action; the
// shared blocks' names would outlive it, since the gauges cannot close
// them, so they are removed first.
extern "C" void NoteStopSignal(int signal) {
    if (received == 0) {
        received = signal;
        return;
    }
    platform::RemoveHeldSharedNamesNow();
    std::signal(signal, SIG_DFL);
    std::raise(signal);  // delivered as the handler returns: the signal is blocked while it runs
}

void Install(int signal, struct sigaction& previous) {
    sigaction(signal, nullptr, &previous);
    // A program started in the background (nohup, `&` without job control)
    // finds SIGINT ignored and keeps it so, as every program does.
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals() {
    received = 0;
    Install(SIGINT, previousInterrupt);
    Install(SIGTERM, previousTerminate);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

int StopSignals::Received() { return received; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace bench

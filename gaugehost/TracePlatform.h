#pragma once
// What `gaugehost` needs of the system a module runs on, the one place where
// the two builds differ. Both builds play the modules' sounds into the
// platform library's recorder (on Windows the module's DirectSound import is
// pointed at it), so a trace sees the same starts, rewinds and stops, by the
// same rules, on either; and both keep the message boxes a module shows
// instead of showing them.
#include <string>
#include <vector>

#include "base/Result.h"

namespace gaugehost {

struct SeenMessageBox {
    std::string caption;
    std::string text;
};

// Sets the process up for `check` and `cycle`: on Linux as every host of ours
// sets the platform library (host/HostPlatform.h); on Windows the module
// calls the system itself.
void StartCheckPlatform();

// Sets the process up for tracing: the recorder as the sound output, message
// boxes kept and answered with OK, and (where the platform can) shared
// memory names of the process's own, so that traces run side by side.
void StartTracePlatform();

// Points a freshly loaded module (its native handle) at the recorder and at
// the kept message boxes, before any of its routines runs.
Status WatchModule(void* moduleHandle);

// The message boxes shown since the last call.
std::vector<SeenMessageBox> TakeMessageBoxes();

// Sets the thread's x87 precision control to 24, 53 or 64 bits. Refused
// where the modules do not compute on the x87 unit.
Status SetX87Precision(int bits);
// The thread's x87 precision control in bits; 0 where there is none.
int X87PrecisionBits();

// Whether the x87 loads doubles exactly at that precision, as a real one
// does (the precision control rounds only the results of arithmetic). An
// emulator may round the loads as well (qemu 7.2 does): a trace at that
// precision would then show the emulator's rounding of every double a module
// merely reads, not the module's. Ok where there is no x87 to ask.
Status X87LoadsExactly(int bits);

}  // namespace gaugehost

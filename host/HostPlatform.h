#pragma once
// The platform library set up for a process that hosts gauges on Linux, the
// one set-up of every such program (the bench, gaugehost, the README's
// pictures): the shared blocks named for this process, so that hosts and
// tests run side by side without meeting each other's blocks; the
// simulator's main window registered and made the active window, so that
// the gauges' sound calls find the windows they ask for; and each message
// box handed to a hook that answers it, when one is given.
#include <string>

#include "platform/posix/PlatformControl.h"

namespace host {

struct HostPlatform {
    // The shared blocks' names begin with this, the process id and a dash.
    std::string sharedMemoryPrefix;
    // Answers each message box in the user's place; none: every box goes to
    // standard error alone and is answered OK.
    platform::MessageBoxHook messageBoxes;
    // Whether a box answered by the hook goes to standard error too.
    bool echoMessageBoxes = true;
};

void SetUpHostPlatform(const HostPlatform& platform);

// Takes the message-box hook away again, before what it refers to goes.
void EndMessageBoxHook();

}  // namespace host

#include "host/HostPlatform.h"

#include <unistd.h>

#include "frame/HostWindow.h"

namespace host {

namespace {

// The simulator's main window: only its address is ever used, as a handle.
int mainWindow;

}  // namespace

void SetUpHostPlatform(const HostPlatform& platform) {
    platform::SetSharedMemoryNamespace(platform.sharedMemoryPrefix + std::to_string(getpid()) + "-");
    platform::RegisterWindowClass(frame::kHostMainWindowClass, &mainWindow);
    platform::SetActiveWindow(&mainWindow);
    platform::SetMessageBoxEcho(platform.echoMessageBoxes);
    platform::SetMessageBoxHook(platform.messageBoxes);
}

void EndMessageBoxHook() { platform::SetMessageBoxHook(nullptr); }

}  // namespace host

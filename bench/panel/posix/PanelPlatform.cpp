#include "bench/panel/PanelPlatform.h"

#include <unistd.h>

#include "frame/HostWindow.h"
#include "platform/posix/PlatformControl.h"

namespace bench {

namespace {

// The window the gauges' sound calls receive: the active window for the
// radio stack, the simulator's main window for the ADI.
int mainWindow;

}  // namespace

const char* const kModuleSuffix = ".so";

Status PrepareLoadedModule(void*) { return Ok(); }

PanelPlatform::PanelPlatform(const std::string& sharedMemoryPrefix, PanelLog& log) {
    platform::SetSharedMemoryNamespace(sharedMemoryPrefix + std::to_string(getpid()) + "-");
    platform::RegisterWindowClass(frame::kHostMainWindowClass, &mainWindow);
    platform::SetActiveWindow(&mainWindow);
    platform::SetMessageBoxHook([&log](platform::WindowHandle, const std::string& message, const std::string& caption,
                                       uint32_t) {
        log.Add("message", caption, message);
        return 1;
    });
}

PanelPlatform::~PanelPlatform() { platform::SetMessageBoxHook(nullptr); }

}  // namespace bench

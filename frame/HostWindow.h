#pragma once
// The simulator's main window, found by its window class. The gauges' sounds
// work with it: the ADI's always, the radio stack's when no window is active.
#include "platform/Platform.h"

namespace frame {

constexpr const char* kHostMainWindowClass = "FS98MAIN";

inline platform::WindowHandle HostMainWindow() { return platform::FindTopLevelWindow(kHostMainWindowClass); }

}  // namespace frame

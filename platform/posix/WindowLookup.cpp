/*
 * Answers window lookups from what the host has registered, without asking a window system;
 * registering a class name again replaces its window.
 */
#include <map>
#include <string>

#include "platform/posix/PlatformControl.h"

namespace platform {
namespace {
WindowHandle activeWindow = nullptr;
std::map<std::string, WindowHandle>& WindowClasses() {
    static std::map<std::string, WindowHandle> classes;
    return classes;
}
}  // namespace

void SetActiveWindow(WindowHandle window) { activeWindow = window; }
void RegisterWindowClass(const std::string& className, WindowHandle window) { WindowClasses()[className] = window; }

WindowHandle ActiveWindow() { return activeWindow; }

WindowHandle FindTopLevelWindow(const char* className) {
    if (className == nullptr) return nullptr;
    // Using find, not operator[], keeps a lookup of an unknown name from adding an entry.
    const auto found = WindowClasses().find(className);
    return found == WindowClasses().end() ? nullptr : found->second;
}

}  // namespace platform

#pragma once
// How a Linux host configures the platform library that every gauge module
// of its process shares. Not used by gauge code.
#include <functional>
#include <string>

#include "platform/Platform.h"

namespace platform {

// The windows that lookup returns: the active window and, by class name, the
// simulator's main window ("FS98MAIN"). Both are null until set.
void SetActiveWindow(WindowHandle window);
void RegisterWindowClass(const std::string& className, WindowHandle window);

// Message boxes go to standard error and, when set, to this hook, which
// stands in for the user dismissing the box and gives its answer.
using MessageBoxHook = std::function<int32_t(WindowHandle owner, const std::string& text, const std::string& caption,
                                             uint32_t style)>;
void SetMessageBoxHook(MessageBoxHook hook);
void SetMessageBoxEcho(bool toStandardError);

// Prefix for shared-memory names, so that tests running side by side keep
// their blocks apart. Empty by default: the block's own name is used.
void SetSharedMemoryNamespace(const std::string& prefix);

// Makes the next `count` global-memory allocations fail after `skip` more
// succeed, as a machine out of memory would (for tests).
void FailGlobalAllocations(unsigned skip, unsigned count);
// Global-memory blocks not yet freed (for leak checks).
size_t LiveGlobalBlocks();

}  // namespace platform

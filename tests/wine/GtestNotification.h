// Included ahead of every source of the Windows test programs and of
// GoogleTest itself. The cross compiler's win32 thread model (the one the
// plug-ins must be built with) has no std::mutex or std::condition_variable,
// which GoogleTest's one-shot start signal for its helper threads is written
// with; everything else GoogleTest locks with its own Win32 primitives. This
// gives it that signal as a Win32 manual-reset event.
#pragma once

#ifdef __cplusplus
#include <windows.h>

namespace testing {
namespace internal {

class Notification {
public:
    Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace internal
}  // namespace testing

#define GTEST_HAS_NOTIFICATION_ 1
#endif

/*
 * Answers a message box without drawing one: the text goes to standard error while echo is on,
 * then the hook, if set, gives the result, and without a hook the answer is kAnswerOk.
 */
#include <cstdio>

#include "platform/posix/PlatformControl.h"

namespace platform {
namespace {
MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}
bool echo = true;
constexpr int32_t kAnswerOk = 1;
}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }
void SetMessageBoxEcho(bool toStandardError) { echo = toStandardError; }

int32_t ShowMessageBox(WindowHandle owner, const char* text, const char* caption, uint32_t style) {
    // A std::string must not be built from null, so null becomes empty text.
    const std::string textString = text != nullptr ? text : "";
    const std::string captionString = caption != nullptr ? caption : "";
    if (echo) std::fprintf(stderr, "[%s] %s\n", captionString.c_str(), textString.c_str());
    if (Hook()) return Hook()(owner, textString, captionString, style);
    return kAnswerOk;
}

}  // namespace platform

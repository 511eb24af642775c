// Tracing on Linux: the platform library the modules share already has the
// recorder and the message-box hook. The modules compute their doubles in
// SSE registers, so there is no x87 precision to set.
#include "gaugehost/TracePlatform.h"

#include <unistd.h>

#include "platform/posix/PlatformControl.h"


namespace gaugehost {

namespace {

std::vector<SeenMessageBox> seenBoxes;

}  // namespace

void StartTracePlatform() {
    platform::SetSharedMemoryNamespace("gaugehost-trace-" + std::to_string(getpid()) + "-");
    platform::SetAudioOutput(platform::AudioOutputKind::Recorder);
    platform::ClearAudioRecording();
    platform::SetMessageBoxEcho(false);
    platform::SetMessageBoxHook([](platform::WindowHandle, const std::string& text, const std::string& caption, uint32_t) {
        seenBoxes.push_back({caption, text});
        return 1;  // IDOK
    });
}

Status WatchModule(void*) { return Ok(); }

std::vector<SeenMessageBox> TakeMessageBoxes() {
    std::vector<SeenMessageBox> taken;
    taken.swap(seenBoxes);
    return taken;
}

Status SetX87Precision(int) {
    return Error{"--x87-precision is for the Windows build: natively the modules compute their doubles in SSE "
                 "registers, where no precision control applies"};
}

int X87PrecisionBits() { return 0; }

Status X87LoadsExactly(int) { return Ok(); }

}  // namespace gaugehost

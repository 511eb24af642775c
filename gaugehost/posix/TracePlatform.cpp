// gaugehost on Linux: the platform library the modules share, set up as
// every host of ours sets it, already has the recorder and the message-box
// hook. The modules compute their doubles in
// SSE registers, so there is no x87 precision to set.
#include "gaugehost/TracePlatform.h"

#include "host/HostPlatform.h"


namespace gaugehost {

namespace {

std::vector<SeenMessageBox> seenBoxes;

}  // namespace

void StartTracePlatform() {
    host::SetUpHostPlatform(host::HostPlatform{
        "gaugehost-trace-",
        [](platform::WindowHandle, const std::string& text, const std::string& caption, uint32_t) {
            seenBoxes.push_back({caption, text});
            return 1;  // IDOK
        },
        false});
    platform::SetAudioOutput(platform::AudioOutputKind::Recorder);
    platform::ClearAudioRecording();
}

void StartCheckPlatform() { host::SetUpHostPlatform(host::HostPlatform{"gaugehost-", nullptr, true}); }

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

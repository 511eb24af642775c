#include "bench/panel/PanelPlatform.h"

#include "platform/posix/PlatformControl.h"
#include "platform/win32/ImportStandIns.h"

namespace bench {

const char* const kModuleSuffix = ".gau";

Status PrepareLoadedModule(void* moduleHandle) {
    // The recorder hears the sounds the run writes down; otherwise the
    // modules play through the system's DirectSound, as in the simulator.
    const bool recorded = platform::CurrentAudioOutput() == platform::AudioOutputKind::Recorder;
    return platform::PointImportsAtStandIns(moduleHandle, recorded ? platform::StandIns::RecordedSoundAndMessageBox
                                                                   : platform::StandIns::MessageBox);
}

PanelPlatform::PanelPlatform(const std::string&, PanelLog& log) {
    platform::SetMessageBoxStandIn(
        [&log](const std::string& caption, const std::string& text) { log.Add("message", caption, text); });
}

PanelPlatform::~PanelPlatform() { platform::SetMessageBoxStandIn(nullptr); }

}  // namespace bench

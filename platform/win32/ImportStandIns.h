#pragma once
// What a Windows host puts into a loaded module's import table in place of
// DirectSoundCreate and MessageBoxA, before any of the module's routines
// runs: the recorder's DirectSound (platform/posix/audio), so that the host
// hears every start, rewind and stop as the Linux platform library would;
// and a message box that answers OK without a window, handing its caption
// and text to the host. Windows builds only.
#include <functional>
#include <string>

#include "base/Result.h"

namespace platform {

enum class StandIns {
    MessageBox,                  // the module keeps its real DirectSound
    RecordedSoundAndMessageBox,  // and plays into the recorder
};

// Points the module (its loaded handle) at the stand-ins.
Status PointImportsAtStandIns(void* moduleHandle, StandIns which);

// Receives each stand-in message box's caption and text; none by default.
using MessageBoxStandIn = std::function<void(const std::string& caption, const std::string& text)>;
void SetMessageBoxStandIn(MessageBoxStandIn watch);

}  // namespace platform

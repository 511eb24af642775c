// Built without SDL2: there is no real sound output to choose.
#include "platform/posix/audio/AudioOutput.h"

namespace platform {
AudioOutput* SdlOutput() { return nullptr; }
}  // namespace platform

// Tracing on Windows. A module calls DirectSound and MessageBoxA through its
// import table; once it is loaded, those two entries are pointed at the
// stand-ins of platform/win32/ImportStandIns: the recorder's DirectSound,
// and a message box whose caption and text the trace keeps.
#include "gaugehost/TracePlatform.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/posix/PlatformControl.h"
#include "platform/win32/ImportStandIns.h"

namespace gaugehost {

namespace {

std::vector<SeenMessageBox> seenBoxes;

}  // namespace

void StartCheckPlatform() {}

void StartTracePlatform() {
    // The same bytes as on Linux: no carriage returns added.
    _setmode(_fileno(stdout), _O_BINARY);
    platform::SetAudioOutput(platform::AudioOutputKind::Recorder);
    platform::ClearAudioRecording();
    platform::SetMessageBoxStandIn(
        [](const std::string& caption, const std::string& text) { seenBoxes.push_back({caption, text}); });
}

Status WatchModule(void* moduleHandle) {
    return platform::PointImportsAtStandIns(moduleHandle, platform::StandIns::RecordedSoundAndMessageBox);
}

std::vector<SeenMessageBox> TakeMessageBoxes() {
    std::vector<SeenMessageBox> taken;
    taken.swap(seenBoxes);
    return taken;
}

namespace {

constexpr uint16_t kPrecisionMask = 0x300;
struct PrecisionBits {
    int bits;
    uint16_t control;  // the precision-control field of the x87 control word
};
constexpr PrecisionBits kPrecisions[] = {{24, 0x000}, {53, 0x200}, {64, 0x300}};

}  // namespace

Status SetX87Precision(int bits) {
    for (const PrecisionBits& precision : kPrecisions) {
        if (precision.bits != bits) continue;
        uint16_t control = 0;
        __asm__ volatile("fnstcw %0" : "=m"(control));
        control = static_cast<uint16_t>((control & ~kPrecisionMask) | precision.control);
        __asm__ volatile("fldcw %0" : : "m"(control));
        return Ok();
    }
    return Error{"the x87 precision is 24, 53 or 64 bits, not " + std::to_string(bits)};
}

int X87PrecisionBits() {
    uint16_t control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    for (const PrecisionBits& precision : kPrecisions) {
        if ((control & kPrecisionMask) == precision.control) return precision.bits;
    }
    return 0;  // the reserved setting
}

Status X87LoadsExactly(int bits) {
    uint16_t saved = 0;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    if (Status set = SetX87Precision(bits); !set) return set;
    // 0.1 needs all 53 bits of a double's significand.
    volatile double probe = 0.1;
    volatile double loaded = 0;
    __asm__ volatile("fldl %1\n\tfstpl %0" : "=m"(loaded) : "m"(probe));
    __asm__ volatile("fldcw %0" : : "m"(saved));
    if (loaded == probe) return Ok();
    return Error{"this processor's x87 rounds loaded doubles to the precision control at " + std::to_string(bits) +
                 " bits, which a real x87 does not (an emulator's, such as qemu 7.2's, may): a trace would show that "
                 "rounding of every double the module reads, not the module's own arithmetic"};
}

}  // namespace gaugehost

// libFuzzer harness over the memory reader. After a successful load it reads
// every byte of both blocks, so a block shorter than the reader claims shows
// up under AddressSanitizer; after a failure every output must be empty; and
// no global-memory block may outlive the call.
#include <cstddef>
#include <cstdint>

#include "platform/posix/PlatformControl.h"
#include "sound/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    uint32_t dataBytes = 0;
    WavFormat* format = nullptr;
    uint8_t* data = nullptr;
    const WavResult result = WavLoadMemory(bytes, size, &dataBytes, &format, &data);
    if (result == 0) {
        const auto* formatBytes = reinterpret_cast<const uint8_t*>(format);
        uint32_t sum = 0;
        for (size_t i = 0; i < sizeof(WavFormat) + format->extraBytes; ++i) sum += formatBytes[i];
        for (uint32_t i = 0; i < dataBytes; ++i) sum += data[i];
        volatile uint32_t sink = sum;
        (void)sink;
        platform::GlobalFreeBlock(format);
        platform::GlobalFreeBlock(data);
    } else if (format != nullptr || data != nullptr || dataBytes != 0) {
        __builtin_trap();
    }
    // The PCM check over the same bytes agrees with the load about the format.
    const int isPcm = WavIsPcmFrom(riff::Reader::OpenMemory(bytes, size));
    if (isPcm == 1 && result == WAV_E_NOTWAVE) __builtin_trap();
    if (platform::LiveGlobalBlocks() != 0) __builtin_trap();
    return 0;
}

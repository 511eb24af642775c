// libFuzzer harness for the shared block's text: any bytes another gauge may
// leave are read within their bounds, and any values a gauge writes come
// back unchanged through the ADI's read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "adi/SharedConstantsText.h"
#include "frame/SharedBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    frame::SharedValues values = {};
    adi::ReadSharedValues(data, size, values);

    frame::SharedValues written = {};
    frame::SharedTexts texts = {};
    std::memcpy(written, data, size < sizeof written ? size : sizeof written);
    char text[frame::kSharedBlockBytes];
    const size_t length = frame::FormatSharedText(written, texts, text, sizeof text);
    if (length != std::strlen(text) || length > frame::kLongestSharedText) std::abort();
    frame::SharedValues read = {};
    if (adi::ReadSharedValues(reinterpret_cast<const uint8_t*>(text), length + 1, read) != adi::kSharedValuesRead) {
        std::abort();
    }
    if (std::memcmp(read, written, adi::kSharedValuesRead * sizeof(int32_t)) != 0) std::abort();
    return 0;
}

// libFuzzer harness for the shared block's text: any bytes another gauge may
// leave are read within their bounds, and any values the module holds come
// back unchanged through a write and a read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "adi/SharedConstantsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    adi::SharedValues values = {};
    adi::ReadSharedValues(data, size, values);

    adi::SharedValues written = {};
    adi::SharedTexts texts = {};
    std::memcpy(written, data, size < sizeof written ? size : sizeof written);
    char text[adi::kSharedBlockBytes];
    const size_t length = adi::FormatSharedText(written, texts, text, sizeof text);
    if (length != std::strlen(text) || length > adi::kLongestSharedText) std::abort();
    adi::SharedValues read = {};
    if (adi::ReadSharedValues(reinterpret_cast<const uint8_t*>(text), length + 1, read) != adi::kSharedValuesRead) {
        std::abort();
    }
    if (std::memcmp(read, written, adi::kSharedValuesRead * sizeof(int32_t)) != 0) std::abort();
    return 0;
}

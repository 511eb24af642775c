// Bitmap resources fed as bytes: decode or refuse, never read past the data,
// and never allocate for a size the data cannot hold.
#include "host/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Result<host::IndexedBitmap> bitmap = host::DecodeBitmapResource(data, size);
    if (!bitmap.ok()) return 0;
    unsigned sum = 0;
    for (uint8_t index : bitmap->pixels) sum += bitmap->palette[index].r;
    return sum == 0xFFFFFFFFu ? 1 : 0;
}

// Mouse-area lists fed as bytes: the reader must refuse or accept every list
// without reading past it, and hit-testing must hold on whatever it accepted.
#include <cstring>
#include <vector>

#include "host/MouseTree.h"

using namespace frame;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<MouseArea> records(size / sizeof(MouseArea));
    if (!records.empty()) std::memcpy(records.data(), data, records.size() * sizeof(MouseArea));
    for (MouseArea& record : records) record.handler = nullptr;  // never called here; no stray addresses
    Result<host::MouseTree> tree = host::MouseTree::Read(records.data(), records.size());
    if (!tree.ok()) return 0;
    for (int32_t y = -1; y < 64; y += 7) {
        for (int32_t x = -1; x < 64; x += 7) tree->HitTest(x, y);
    }
    return 0;
}

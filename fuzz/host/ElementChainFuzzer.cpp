// Element trees fed as bytes. Each 4-byte group makes one element: its kind,
// whether it has a failure list, and up to two next-list entries given as
// element indices, so any graph, cycles included, can be built. The reader
// must refuse or order every one of them without looping or overrunning.
#include <vector>

#include "host/ElementChain.h"

using namespace frame;

namespace {
FailureCondition emptyFailures[] = {{0, 0, 0}};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t count = size / 4;
    if (count == 0) return 0;
    std::vector<ElementNode> nodes(count);
    std::vector<ElementNode*> lists(3 * count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* group = data + 4 * i;
        ElementNode& node = nodes[i];
        node = ElementNode{};
        node.kind = group[0] % 8;
        node.failureList = (group[1] & 1) != 0 ? nullptr : emptyFailures;
        const size_t entries = group[1] >> 1 & 3;  // 0: no next-list, 1 or 2 entries, 3: empty list
        if (entries == 0) continue;
        ElementNode** list = &lists[3 * i];
        for (size_t e = 0; e < entries && e < 2; ++e) list[e] = &nodes[group[2 + e] % count];
        node.nextElements = list;
    }
    Result<std::vector<ElementNode*>> chain = host::ReadElementChain(&nodes[0]);
    if (chain.ok() && (chain->empty() || chain->front() != &nodes[0])) __builtin_trap();
    return 0;
}

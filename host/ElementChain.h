#pragma once
// Reading a gauge's element tree in drawing order.
#include <vector>

#include "base/Result.h"
#include "frame/Elements.h"

namespace host {

constexpr size_t kMaxElements = 1024;

// Size in bytes of the record of an element kind, or 0 for an unknown kind.
size_t ElementRecordBytes(int32_t kind);
const char* ElementKindName(int32_t kind);

// Walks the tree from the root, depth first through each next-list, and
// returns the elements from the bottom of the stack (the root) up. Refuses an
// unknown kind, a missing failure list, an element reached twice (a cycle)
// and a tree of more than kMaxElements.
Result<std::vector<frame::ElementNode*>> ReadElementChain(frame::ElementNode* root);

}  // namespace host

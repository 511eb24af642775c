#pragma once
// A gauge's mouse-area list read into a tree, and hit-testing against it.
#include <vector>

#include "base/Result.h"
#include "frame/MouseArea.h"

namespace host {

constexpr size_t kMaxMouseRecords = 4096;

struct MouseNode {
    const frame::MouseArea* record;
    int parent;                 // index of the parent node, -1 for an outermost parent
    frame::MouseBox gaugeBox;   // the area in gauge pixels
};

class MouseTree {
public:
    // Reads the list up to its end record. Refuses an unknown kind, a child
    // outside any group, an end of parent that closes nothing, groups left
    // open at the end, a negative box and a list without an end record
    // within `recordLimit` records.
    static Result<MouseTree> Read(const frame::MouseArea* list, size_t recordLimit = kMaxMouseRecords);

    // The child area under a gauge pixel, first in list order, or null.
    const MouseNode* HitTest(int32_t x, int32_t y) const;

    const std::vector<MouseNode>& nodes() const { return nodes_; }
    const frame::MouseArea* list() const { return list_; }

private:
    const frame::MouseArea* list_ = nullptr;
    std::vector<MouseNode> nodes_;
};

}  // namespace host

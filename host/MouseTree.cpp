/*
 * Reads a module's flat list of mouse records into nodes with parent links and gauge coordinates,
 * then finds the node under a pixel. Read keeps a stack of open groups: a parent record opens one,
 * an end-of-parent record closes the innermost, and a child takes its position from the group on
 * top. HitTest depends on the positions worked out there. Nodes point into the caller's list,
 * which must therefore outlive the tree.
 */
#include "host/MouseTree.h"

#include <string>

using namespace frame;

namespace host {

namespace {
// The right and bottom edges are outside: x 10 with width 5 covers 10 to 14, and a zero width
// covers nothing. The difference is taken in 64 bits because the coordinates may lie far apart.
bool Contains(const MouseBox& box, int32_t x, int32_t y) {
    return x >= box.x && y >= box.y && int64_t{x} - box.x < box.width && int64_t{y} - box.y < box.height;
}
}  // namespace

// Each record is checked as it is reached, and the tree is returned only from the end record, so a
// caller never gets a partly read one.
Result<MouseTree> MouseTree::Read(const MouseArea* list, size_t recordLimit) {
    if (list == nullptr) return Error{"gauge has no mouse-area list"};
    MouseTree tree;
    tree.list_ = list;
    std::vector<int> open;  // indices of the parents whose groups are open
    for (size_t i = 0; i < recordLimit; ++i) {
        const MouseArea& area = list[i];
        const std::string where = "mouse record " + std::to_string(i);
        switch (area.kind) {
            case kMouseEndOfList:
                if (!open.empty()) {
                    return Error{"unbalanced mouse list: " + std::to_string(open.size()) +
                                 " group(s) still open at the end record " + std::to_string(i)};
                }
                return tree;
            case kMouseEndOfParent:
                if (open.empty()) return Error{"unbalanced mouse list: " + where + " closes no group"};
                open.pop_back();
                break;
            case kMouseParent:
            case kMouseChild: {
                if (area.box.width < 0 || area.box.height < 0) return Error{where + " has a negative size"};
                const int parent = open.empty() ? -1 : open.back();
                MouseBox gaugeBox = area.box;
                // Only a child is shifted: with its parent at (100, 50), a child at (5, 8) lands
                // at (105, 58). A parent's box is kept as it stands, even when the parent is
                // nested.
                if (area.kind == kMouseChild) {
                    if (parent < 0) return Error{"unbalanced mouse list: " + where + " is a child outside any group"};
                    // In 64 bits: a child and its parent far out at the ends
                    // of the range must not wrap into the gauge.
                    const int64_t x = static_cast<int64_t>(gaugeBox.x) + tree.nodes_[parent].gaugeBox.x;
                    const int64_t y = static_cast<int64_t>(gaugeBox.y) + tree.nodes_[parent].gaugeBox.y;
                    // The cast back to 32 bits changes the value exactly when the sum is out of
                    // range.
                    if (x != static_cast<int32_t>(x) || y != static_cast<int32_t>(y)) {
                        return Error{where + " lies outside the range of gauge pixels"};
                    }
                    gaugeBox.x = static_cast<int32_t>(x);
                    gaugeBox.y = static_cast<int32_t>(y);
                }
                tree.nodes_.push_back(MouseNode{&area, parent, gaugeBox});
                // Children are not pushed, because an end-of-parent record closes parents alone.
                // Indices are stored, as growing the vector would move the nodes.
                if (area.kind == kMouseParent) open.push_back(static_cast<int>(tree.nodes_.size() - 1));
                break;
            }
            default:
                return Error{where + " has unknown kind " + std::to_string(area.kind)};
        }
    }
    return Error{"mouse list has no end record within " + std::to_string(recordLimit) + " records"};
}

// Parents only place their children and are never hit. Where children overlap, the earlier record
// wins. The returned pointer lives as long as the tree.
const MouseNode* MouseTree::HitTest(int32_t x, int32_t y) const {
    for (const MouseNode& node : nodes_) {
        if (node.record->kind == kMouseChild && Contains(node.gaugeBox, x, y)) return &node;
    }
    return nullptr;
}

}  // namespace host

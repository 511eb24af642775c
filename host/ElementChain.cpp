/*
 * Flattens a gauge's tree of elements into one list in drawing order and maps element kinds to
 * record sizes and names. ReadElementChain rejects a missing root and hands the walk to Visit,
 * which checks each element before adding it to the order. The result holds pointers to the
 * module's own records, not copies, so it is usable only while the module stays loaded.
 */
#include "host/ElementChain.h"

#include <string>
#include <unordered_set>

using namespace frame;

namespace host {

// Visit relies on 0 for an unknown kind, so a new kind must be added here before a chain may
// contain it.
size_t ElementRecordBytes(int32_t kind) {
    switch (kind) {
        case kImageElement: return sizeof(ImageElement);
        case kNeedleElement: return sizeof(NeedleElement);
        case kTextElement: return sizeof(TextElement);
        case kIconElement: return sizeof(IconElement);
        case kSlideElement: return sizeof(SlideElement);
        case kSpriteElement: return sizeof(SpriteElement);
        default: return 0;
    }
}

const char* ElementKindName(int32_t kind) {
    switch (kind) {
        case kImageElement: return "image";
        case kNeedleElement: return "needle";
        case kTextElement: return "text";
        case kIconElement: return "icon";
        case kSlideElement: return "slide";
        case kSpriteElement: return "sprite";
        default: return "unknown";
    }
}

namespace {

// `order` gives the position used in messages as well as the result. `seen` spans the whole walk,
// so an element shared by two next-lists is refused just like a real loop.
Status Visit(ElementNode* element, std::vector<ElementNode*>& order, std::unordered_set<const ElementNode*>& seen) {
    // An explicit stack: a long chain must not exhaust the host's own stack.
    std::vector<ElementNode*> pending{element};
    while (!pending.empty()) {
        ElementNode* current = pending.back();
        pending.pop_back();
        const std::string where = "element " + std::to_string(order.size());
        if (!seen.insert(current).second) return Error{where + " is reached twice: the element chain has a cycle"};
        if (ElementRecordBytes(current->kind) == 0) {
            return Error{where + " has unknown kind " + std::to_string(current->kind)};
        }
        if (current->failureList == nullptr) return Error{where + " has no failure list"};
        order.push_back(current);
        if (order.size() > kMaxElements) return Error{"element chain is longer than " + std::to_string(kMaxElements)};
        if (current->nextElements == nullptr) continue;
        // Push in reverse so the first entry of the next-list is visited first.
        size_t count = 0;
        // The cap stops the scan when the closing null is absent: 1024 entries pass, a further one
        // is an error.
        while (current->nextElements[count] != nullptr) {
            if (++count > kMaxElements) return Error{where + " has an unterminated next-list"};
        }
        // The last entry pushed is the first popped. For a next-list A, B the walk takes A and
        // everything below it before B.
        for (size_t i = count; i-- > 0;) pending.push_back(current->nextElements[i]);
    }
    return Ok();
}

}  // namespace

Result<std::vector<ElementNode*>> ReadElementChain(ElementNode* root) {
    if (root == nullptr) return Error{"gauge has no root element"};
    std::vector<ElementNode*> order;
    std::unordered_set<const ElementNode*> seen;
    if (Status visited = Visit(root, order, seen); !visited) return visited.error();
    return order;
}

}  // namespace host

/*
 * Turns the mouse area under the pointer into a cursor shape and a help text, and times the
 * repeats of a held button. The lookups keep no state; MouseRepeat holds only whether the button
 * is down and when the next repeat falls due, on a clock the caller supplies.
 */
#include "bench/live/MouseAreas.h"

#include "frame/MouseArea.h"

namespace bench {

using namespace frame;

CursorShape CursorFor(const host::MouseNode* area) {
    if (area == nullptr) return CursorShape::Arrow;
    switch (area->record->cursor) {
        case kCursorUp: return CursorShape::Up;
        case kCursorDown: return CursorShape::Down;
        case kCursorHand: return CursorShape::Hand;
        default: return CursorShape::Arrow;
    }
}

uint32_t HelpIdOf(const host::MouseTree& tree, const host::MouseNode* area) {
    const std::vector<host::MouseNode>& nodes = tree.nodes();
    // Parents come before their children, so the walk up always ends.
    for (const host::MouseNode* node = area; node != nullptr;
         node = node->parent >= 0 && static_cast<size_t>(node->parent) < nodes.size() ? &nodes[node->parent] : nullptr) {
        // The walk starts at the area itself, so its own id wins over a parent's.
        if (node->record->helpId != 0) return node->record->helpId;
    }
    return 0;
}

std::string HelpText(uint32_t helpId) {
    struct Help {
        uint32_t id;
        const char* text;
    };
    static const Help kHelp[] = {
        {41994, "Attitude director indicator: TEST knob, DH light"},
        {42017, "COMM radio: tune LEFT and RIGHT, transfer"},
        {42018, "NAV 1 radio: tune LEFT and RIGHT, transfer, ident"},
        {42019, "NAV 2 radio: tune LEFT and RIGHT, transfer, ident"},
        {42020, "ADF: tune LEFT and RIGHT, transfer, ident"},
        {42021, "Transponder code"},
    };
    for (const Help& help : kHelp) {
        if (help.id == helpId) return help.text;
    }
    return "";
}

void MouseRepeat::Press(double nowSeconds) {
    held_ = true;
    nextSeconds_ = nowSeconds + kRepeatDelaySeconds;
}

bool MouseRepeat::Due(double nowSeconds) {
    if (!held_ || nowSeconds < nextSeconds_) return false;
    nextSeconds_ += kRepeatIntervalSeconds;
    // Pressed at 10.0, the first repeat is due at 10.5 and the next at 10.6. If that one is only
    // asked for at 10.9, 10.7 has passed too, so the following one moves to 11.0.
    if (nextSeconds_ <= nowSeconds) nextSeconds_ = nowSeconds + kRepeatIntervalSeconds;
    return true;
}

}  // namespace bench

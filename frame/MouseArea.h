#pragma once
#include "frame/Abi.h"

namespace frame {

using MouseHandler = uint32_t(GAUGE_CALL*)(uint32_t first, uint32_t second);

#pragma pack(push, 4)

enum MouseAreaKind : uint32_t {
    kMouseEndOfList = 0,
    kMouseParent = 1,
    kMouseChild = 2,
    kMouseEndOfParent = 3,
};

// Cursor codes.
constexpr int32_t kCursorNone = -1;
constexpr int32_t kCursorUp = 1;      // area that increases a value
constexpr int32_t kCursorDown = 2;    // area that decreases it
constexpr int32_t kCursorHand = 5;    // button or switch

// Event-mask bits.
constexpr uint32_t kMouseLeftClick = 0x20000000;   // every child that reacts
constexpr uint32_t kMouseLeftRepeat = 0x00200000;  // tuning knobs: also while held

struct MouseBox {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(MouseBox) == 16, "MouseBox size");

// One record of a mouse-area list; a parent's box is in gauge pixels, a
// child's relative to its parent's top-left corner.
struct MouseArea {
    uint32_t kind;          //  0  MouseAreaKind
    MouseBox box;           //  4
    int32_t cursor;         // 20
    uint32_t helpId;        // 24
    uint32_t eventMask;     // 28
    uint32_t eventId;       // 32  triggered by the host when there is no handler
    MouseHandler handler;   // 36
    uint32_t reserved;      // 40
};
GAUGE_CHECK_OFFSET(MouseArea, kind, 0);
GAUGE_CHECK_OFFSET(MouseArea, box, 4);
GAUGE_CHECK_OFFSET(MouseArea, cursor, 20);
GAUGE_CHECK_OFFSET(MouseArea, helpId, 24);
GAUGE_CHECK_OFFSET(MouseArea, eventMask, 28);
GAUGE_CHECK_OFFSET(MouseArea, eventId, 32);
GAUGE_CHECK_OFFSET(MouseArea, handler, 36);
GAUGE_CHECK_OFFSET(MouseArea, reserved, 40);
GAUGE_CHECK_SIZE(MouseArea, 44);

#pragma pack(pop)

// Record builders, so the gauges' lists read as the tables they come from.
constexpr MouseArea MouseParent(MouseBox box, uint32_t helpId = 0) {
    return MouseArea{kMouseParent, box, kCursorNone, helpId, 0, 0, nullptr, 0};
}
constexpr MouseArea MouseChild(MouseBox box, int32_t cursor, uint32_t eventMask, MouseHandler handler) {
    return MouseArea{kMouseChild, box, cursor, 0, eventMask, 0, handler, 0};
}
constexpr MouseArea MouseEventChild(MouseBox box, int32_t cursor, uint32_t eventMask, uint32_t eventId) {
    return MouseArea{kMouseChild, box, cursor, 0, eventMask, eventId, nullptr, 0};
}
constexpr MouseArea MouseEndOfParent() { return MouseArea{kMouseEndOfParent, {0, 0, 0, 0}, kCursorNone, 0, 0, 0, nullptr, 0}; }
constexpr MouseArea MouseEndOfList() { return MouseArea{kMouseEndOfList, {0, 0, 0, 0}, kCursorNone, 0, 0, 0, nullptr, 0}; }

}  // namespace frame

#pragma once
// Element builders, so the gauges' element chains read as the tables they
// come from. The arguments follow the order of the record's fields; the host
// fields stay zero and every element names the frame's descriptor.
#include "frame/Elements.h"
#include "frame/GaugeFrame.h"

namespace frame {

// `offset` is (0, 0) but for a needle's pivot and a sprite's turning point.
constexpr ElementNode ElementHead(ElementKind kind, int32_t bitmapId, Point position, Point offset,
                                  ElementNode** next, FailureCondition* failures, uint32_t imageFlags) {
    return ElementNode{kind, bitmapId, position, {0, 0}, offset, &gaugeDescriptor, nullptr, next, failures,
                       imageFlags, 0, 0};
}

constexpr ImageElement MakeImage(int32_t bitmapId, Point position, ElementNode** next, FailureCondition* failures,
                                 uint32_t imageFlags) {
    return ImageElement{ElementHead(kImageElement, bitmapId, position, {0, 0}, next, failures, imageFlags), nullptr,
                        {0, 0, 0, 0}};
}

// An icon of two states: state s shows IconStateBitmap(bitmapId, s).
constexpr IconElement MakeIcon(int32_t bitmapId, Point position, ElementNode** next, FailureCondition* failures,
                               uint32_t imageFlags, HostVariable variable, ElementCallback callback, double scale) {
    return IconElement{ElementHead(kIconElement, bitmapId, position, {0, 0}, next, failures, imageFlags),
                       variable,
                       callback,
                       {0, 0},
                       scale,
                       0,
                       2,
                       {0, 0, 0, 0, 0}};
}

}  // namespace frame

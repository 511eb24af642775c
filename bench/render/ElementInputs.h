#pragma once
// What drawing one element reads, kind by kind, and the one place that
// gathers it from the gauge: the renderer draws from these inputs alone, and
// DrawInputs records them to tell from which element on a picture changes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/Elements.h"
#include "host/PanelHost.h"

namespace bench {

// Packed, so that the bytes of an input are exactly its fields and two
// readings compare byte for byte.
#pragma pack(push, 1)

// A bitmap by the id the element names and the record the gauge holds for it
// (null when it holds none).
struct BitmapInput {
    int32_t id;
    const host::IndexedBitmap* record;
};

// An image, or an icon in its current state: a bitmap at a gauge point.
struct BitmapAtInputs {
    BitmapInput bitmap;
    frame::Point position;
    bool transparent;
};

// A picture slid inside the open part of its mask.
struct SlideInputs {
    BitmapInput picture;
    BitmapInput mask;
    frame::Point position;  // of the mask
    double xValue;
    double yValue;
    double xMin;
    double xMax;
    double yMin;
    double yMax;
    bool transparent;
};

// A texture shifted and turned under the open part of its mask.
struct SpriteInputs {
    BitmapInput texture;
    BitmapInput mask;
    frame::Point position;  // of the mask
    frame::Point centre;    // the turning point
    double xValue;
    double yValue;
    double angleValue;
    double xScale;
    double yScale;
    double angleScale;
    float factorX;
    float factorY;
    bool transparent;
};

// A picture turned about its pin to aim at its scale's point for the value.
// DrawInputs records the scale points themselves too.
struct NeedleInputs {
    BitmapInput picture;
    frame::Point pivot;  // on the gauge
    frame::Point pin;    // in the picture
    double value;
    const frame::ScalePoint* scalePoints;
    uint32_t pointCount;
    bool transparent;
};

// A text window's box and colours; its text follows in TextInputs.
struct TextWindowInputs {
    frame::Point position;
    frame::Size box;
    uint32_t foreColor;
    uint32_t backColor;
    uint32_t textFlags;
};

#pragma pack(pop)

struct TextInputs {
    TextWindowInputs window;
    std::string text;
};

// Calls `use` with the inputs of element `index` of `gauge`, once, unless
// the element is hidden or of no kind the host draws.
template <typename Use>
void ForElementInputs(const host::GaugeInstance& gauge, size_t index, Use&& use) {
    const frame::ElementNode& element = *gauge.elements[index];
    if ((element.imageFlags & frame::kImageHidden) != 0) return;
    const host::ElementState& state = gauge.states[index];
    const bool transparent = (element.imageFlags & frame::kImageTransparent) != 0;
    const auto bitmap = [&gauge](int32_t id) { return BitmapInput{id, gauge.Bitmap(id)}; };
    switch (element.kind) {
        case frame::kImageElement: use(BitmapAtInputs{bitmap(element.bitmapId), element.position, transparent}); break;
        case frame::kIconElement:
            use(BitmapAtInputs{bitmap(frame::IconStateBitmap(element.bitmapId, state.iconState)), element.position,
                               transparent});
            break;
        case frame::kTextElement: {
            const auto& window = reinterpret_cast<const frame::TextElement&>(element);
            use(TextInputs{{element.position, window.boxSize, window.foreColor, window.backColor, window.textFlags},
                           gauge.Text(index)});
            break;
        }
        case frame::kSlideElement: {
            const auto& slide = reinterpret_cast<const frame::SlideElement&>(element);
            use(SlideInputs{bitmap(element.bitmapId), bitmap(frame::MaskBitmap(element.bitmapId)), element.position,
                            state.values[0], state.values[1], slide.xMin, slide.xMax, slide.yMin, slide.yMax,
                            transparent});
            break;
        }
        case frame::kSpriteElement: {
            const auto& sprite = reinterpret_cast<const frame::SpriteElement&>(element);
            use(SpriteInputs{bitmap(element.bitmapId), bitmap(frame::MaskBitmap(element.bitmapId)), element.position,
                             element.offset, state.values[0], state.values[1], state.values[2], sprite.xScale,
                             sprite.yScale, sprite.angleScale, sprite.factorX, sprite.factorY, transparent});
            break;
        }
        case frame::kNeedleElement: {
            const auto& needle = reinterpret_cast<const frame::NeedleElement&>(element);
            use(NeedleInputs{bitmap(element.bitmapId), element.position, element.offset, state.values[0],
                             needle.scalePoints, needle.pointCount, transparent});
            break;
        }
        default: break;
    }
}

}  // namespace bench

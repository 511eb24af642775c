#include "bench/render/GaugeRenderer.h"

#include <algorithm>
#include <cmath>

#include "bench/render/ElementGeometry.h"

namespace {

bool IsKey(Rgb colour) { return colour.r == 0 && colour.g == 0 && colour.b == 0; }
Rgba Opaque(Rgb colour) { return Rgba{colour.r, colour.g, colour.b, 255}; }

// Everything one element's drawing needs to know about where it lands.
struct Target {
    Canvas& canvas;
    int32_t originX;
    int32_t originY;
    PixelRect clip;  // the gauge's area on the canvas
};

// A bitmap at a gauge point, 1:1, leaving out pure black where the element
// is transparent.
void DrawBitmap(const Target& target, const IndexedBitmap& bitmap, Point at, bool transparent) {
    const PixelRect placed{target.originX + at.x, target.originY + at.y, bitmap.width, bitmap.height};
    const PixelRect visible = Intersect(placed, target.clip);
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        Rgba* out = target.canvas.row(y);
        const uint8_t* in = &bitmap.pixels[static_cast<size_t>(y - placed.y) * bitmap.width];
        for (int32_t x = visible.x; x < visible.right(); ++x) {
            const Rgb colour = bitmap.palette[in[x - placed.x]];
            if (!transparent || !IsKey(colour)) out[x] = Opaque(colour);
        }
    }
}

// A texture sampled between its texels. Where the element is transparent,
// pure black texels add no colour and no cover, so keyed shapes get smooth
// edges. `clampToEdge` carries the outermost texels on beyond the texture;
// otherwise outside is uncovered.
struct Sample {
    float r, g, b, cover;
};
Sample SampleBilinear(const IndexedBitmap& bitmap, double u, double v, bool transparent, bool clampToEdge) {
    const double fx = u - 0.5;
    const double fy = v - 0.5;
    const int32_t x0 = static_cast<int32_t>(std::floor(fx));
    const int32_t y0 = static_cast<int32_t>(std::floor(fy));
    const float tx = static_cast<float>(fx - x0);
    const float ty = static_cast<float>(fy - y0);
    Sample sum{0, 0, 0, 0};
    for (int32_t j = 0; j < 2; ++j) {
        for (int32_t i = 0; i < 2; ++i) {
            int32_t x = x0 + i;
            int32_t y = y0 + j;
            if (clampToEdge) {
                x = std::clamp(x, 0, bitmap.width - 1);
                y = std::clamp(y, 0, bitmap.height - 1);
            } else if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) {
                continue;
            }
            const Rgb colour = bitmap.ColourAt(x, y);
            if (transparent && IsKey(colour)) continue;
            const float weight = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            sum.r += weight * colour.r;
            sum.g += weight * colour.g;
            sum.b += weight * colour.b;
            sum.cover += weight;
        }
    }
    return sum;
}

void LaySample(Rgba& pixel, const Sample& sample) {
    if (sample.cover <= 0.0f) return;
    const Rgba colour{static_cast<uint8_t>(std::lround(sample.r / sample.cover)),
                      static_cast<uint8_t>(std::lround(sample.g / sample.cover)),
                      static_cast<uint8_t>(std::lround(sample.b / sample.cover)), 255};
    pixel = Blend(pixel, colour, static_cast<uint32_t>(std::lround(std::min(sample.cover, 1.0f) * 255)));
}

bool MaskOpen(const IndexedBitmap& mask, int32_t x, int32_t y) { return !IsKey(mask.ColourAt(x, y)); }

void DrawSlide(const Target& target, const GaugeInstance& gauge, const SlideElement& slide, const ElementState& state) {
    const IndexedBitmap* picture = gauge.Bitmap(slide.head.bitmapId);
    const IndexedBitmap* mask = gauge.Bitmap(MaskBitmap(slide.head.bitmapId));
    if (picture == nullptr || mask == nullptr) return;
    const Point at = SlidePosition(slide, state.values[0], state.values[1], Size{picture->width, picture->height},
                                   Size{mask->width, mask->height});
    const bool transparent = (slide.head.imageFlags & kImageTransparent) != 0;
    // The picture shows only inside its mask's open part.
    const PixelRect maskArea{target.originX + slide.head.position.x, target.originY + slide.head.position.y,
                             mask->width, mask->height};
    const PixelRect placed{target.originX + at.x, target.originY + at.y, picture->width, picture->height};
    const PixelRect visible = Intersect(Intersect(placed, maskArea), target.clip);
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        Rgba* out = target.canvas.row(y);
        for (int32_t x = visible.x; x < visible.right(); ++x) {
            if (!MaskOpen(*mask, x - maskArea.x, y - maskArea.y)) continue;
            const Rgb colour = picture->ColourAt(x - placed.x, y - placed.y);
            if (!transparent || !IsKey(colour)) out[x] = Opaque(colour);
        }
    }
}

void DrawSprite(const Target& target, const GaugeInstance& gauge, const SpriteElement& sprite, const ElementState& state) {
    const IndexedBitmap* texture = gauge.Bitmap(sprite.head.bitmapId);
    const IndexedBitmap* mask = gauge.Bitmap(MaskBitmap(sprite.head.bitmapId));
    if (texture == nullptr || mask == nullptr) return;
    const SpritePlacement placement = PlaceSprite(sprite, state.values[0], state.values[1], state.values[2]);
    const bool transparent = (sprite.head.imageFlags & kImageTransparent) != 0;
    const Size textureSize{texture->width, texture->height};
    const PixelRect maskArea{target.originX + sprite.head.position.x, target.originY + sprite.head.position.y,
                             mask->width, mask->height};
    const PixelRect visible = Intersect(maskArea, target.clip);
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        Rgba* out = target.canvas.row(y);
        for (int32_t x = visible.x; x < visible.right(); ++x) {
            if (!MaskOpen(*mask, x - maskArea.x, y - maskArea.y)) continue;
            const PointF gaugePoint{x - target.originX + 0.5, y - target.originY + 0.5};
            const PointF t = SpriteTexturePoint(placement, textureSize, gaugePoint);
            LaySample(out[x], SampleBilinear(*texture, t.x, t.y, transparent, true));
        }
    }
}

void DrawNeedle(const Target& target, const GaugeInstance& gauge, const NeedleElement& needle, const ElementState& state) {
    const IndexedBitmap* picture = gauge.Bitmap(needle.head.bitmapId);
    const std::optional<PointF> aim = NeedleTarget(needle.scalePoints, needle.pointCount, state.values[0]);
    if (picture == nullptr || !aim) return;
    const PointF pivot{static_cast<double>(needle.head.position.x), static_cast<double>(needle.head.position.y)};
    const double angle = std::atan2(aim->y - pivot.y, aim->x - pivot.x);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The picture's pivot texel centre lands on the pivot pixel's centre.
    const PointF pin{needle.head.offset.x + 0.5, needle.head.offset.y + 0.5};
    const PointF centre{pivot.x + 0.5, pivot.y + 0.5};
    // Bounding box of the turned picture.
    double left = centre.x, right = centre.x, top = centre.y, bottom = centre.y;
    for (const PointF corner : {PointF{0, 0}, PointF{1.0 * picture->width, 0}, PointF{0, 1.0 * picture->height},
                                PointF{1.0 * picture->width, 1.0 * picture->height}}) {
        const double dx = corner.x - pin.x;
        const double dy = corner.y - pin.y;
        const double gx = centre.x + dx * c - dy * s;
        const double gy = centre.y + dx * s + dy * c;
        left = std::min(left, gx), right = std::max(right, gx), top = std::min(top, gy), bottom = std::max(bottom, gy);
    }
    const PixelRect box{target.originX + static_cast<int32_t>(std::floor(left)) - 1,
                        target.originY + static_cast<int32_t>(std::floor(top)) - 1,
                        static_cast<int32_t>(std::ceil(right - left)) + 3, static_cast<int32_t>(std::ceil(bottom - top)) + 3};
    const PixelRect visible = Intersect(box, target.clip);
    const bool transparent = (needle.head.imageFlags & kImageTransparent) != 0;
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        Rgba* out = target.canvas.row(y);
        for (int32_t x = visible.x; x < visible.right(); ++x) {
            const double dx = x - target.originX + 0.5 - centre.x;
            const double dy = y - target.originY + 0.5 - centre.y;
            LaySample(out[x], SampleBilinear(*picture, pin.x + dx * c + dy * s, pin.y - dx * s + dy * c, transparent, false));
        }
    }
}

void DrawText(const Target& target, const GaugeInstance& gauge, size_t index, TextRenderer& text) {
    const auto& window = *reinterpret_cast<const TextElement*>(gauge.elements[index]);
    const PixelRect box{target.originX + window.head.position.x, target.originY + window.head.position.y,
                        window.boxSize.width, window.boxSize.height};
    text.Draw(target.canvas, box, target.clip, gauge.Text(index),
              TextStyle{FromColorRef(window.foreColor), FromColorRef(window.backColor),
                        (window.textFlags & kTextCentre) != 0, (window.textFlags & kTextVerticalCentre) != 0});
}

}  // namespace

Size GaugeSize(const GaugeInstance& gauge) {
    if (!gauge.installed || gauge.elements.empty()) return Size{0, 0};
    const IndexedBitmap* background = gauge.Bitmap(gauge.elements[0]->bitmapId);
    return background == nullptr ? Size{0, 0} : Size{background->width, background->height};
}

void DrawGauge(Canvas& canvas, int32_t originX, int32_t originY, const GaugeInstance& gauge, TextRenderer& text) {
    const Size size = GaugeSize(gauge);
    const Target target{canvas, originX, originY,
                        Intersect(PixelRect{originX, originY, size.width, size.height}, canvas.bounds())};
    if (target.clip.empty()) return;
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        const ElementNode& element = *gauge.elements[i];
        const ElementState& state = gauge.states[i];
        if ((element.imageFlags & kImageHidden) != 0) continue;
        const bool transparent = (element.imageFlags & kImageTransparent) != 0;
        switch (element.kind) {
            case kImageElement:
                if (const IndexedBitmap* bitmap = gauge.Bitmap(element.bitmapId)) {
                    DrawBitmap(target, *bitmap, element.position, transparent);
                }
                break;
            case kIconElement:
                if (const IndexedBitmap* bitmap = gauge.Bitmap(IconStateBitmap(element.bitmapId, state.iconState))) {
                    DrawBitmap(target, *bitmap, element.position, transparent);
                }
                break;
            case kTextElement: DrawText(target, gauge, i, text); break;
            case kSlideElement:
                DrawSlide(target, gauge, *reinterpret_cast<const SlideElement*>(&element), state);
                break;
            case kSpriteElement:
                DrawSprite(target, gauge, *reinterpret_cast<const SpriteElement*>(&element), state);
                break;
            case kNeedleElement:
                DrawNeedle(target, gauge, *reinterpret_cast<const NeedleElement*>(&element), state);
                break;
            default: break;
        }
    }
}

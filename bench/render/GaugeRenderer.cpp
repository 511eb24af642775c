#include "bench/render/GaugeRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bench/render/ElementGeometry.h"

namespace bench {

using namespace frame;

#if defined(__GNUC__)
#define ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ALWAYS_INLINE inline
#endif

namespace {

uint32_t Bits(Rgba colour) {
    uint32_t bits;
    std::memcpy(&bits, &colour, sizeof bits);
    return bits;
}
// The transparency key: pure black.
bool IsKey(Rgba colour) { return (Bits(colour) & 0x00FFFFFFu) == 0; }

// One callable made of several, each taking the inputs of one kind of element.
template <typename... Draws>
struct Overloaded : Draws... {
    using Draws::operator()...;
};
template <typename... Draws>
Overloaded(Draws...) -> Overloaded<Draws...>;

// Everything one element's drawing needs to know about where it lands.
struct Target {
    Canvas& canvas;
    int32_t originX;
    int32_t originY;
    PixelRect clip;  // the gauge's area on the canvas
};

// Calls `draw(x, end)` for each stretch of columns [x, end) of row `y` of
// `bitmap`, placed with its top-left corner at `left`, that is not the key
// and lies in [from, to).
template <typename Draw>
void ForOpenRuns(const PreparedBitmap& bitmap, int32_t y, int32_t left, int32_t from, int32_t to, Draw&& draw) {
    for (uint32_t i = bitmap.rowRuns[y]; i < bitmap.rowRuns[y + 1]; ++i) {
        const int32_t begin = std::max(from, left + bitmap.runs[i].begin);
        const int32_t end = std::min(to, left + bitmap.runs[i].end);
        if (begin < end) draw(begin, end);
    }
}

// A bitmap at a gauge point, 1:1, leaving out pure black where the element
// is transparent.
void DrawBitmap(const Target& target, const PreparedBitmap& bitmap, Point at, bool transparent) {
    const PixelRect placed{target.originX + at.x, target.originY + at.y, bitmap.width, bitmap.height};
    const PixelRect visible = Intersect(placed, target.clip);
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        // Both rows lined up on the canvas's columns.
        Rgba* out = target.canvas.row(y) + placed.x;
        const Rgba* in = bitmap.row(y - placed.y);
        const int32_t from = visible.x - placed.x;
        const int32_t to = visible.right() - placed.x;
        if (!transparent || !bitmap.hasKey) {
            std::memcpy(out + from, in + from, sizeof(Rgba) * static_cast<size_t>(visible.width));
        } else {
            ForOpenRuns(bitmap, y - placed.y, 0, from, to, [&](int32_t begin, int32_t end) {
                std::memcpy(out + begin, in + begin, sizeof(Rgba) * static_cast<size_t>(end - begin));
            });
        }
    }
}

// lround for a float that is not negative: the sum is exact in double.
inline int32_t RoundHalfUp(float value) { return static_cast<int32_t>(static_cast<double>(value) + 0.5); }

// The weighted sums of a bilinear sample: red, green, blue and the cover.
// Each is a float sum of weight × channel in the order the texels come, and
// the mean rounds each quotient half up, so the vector form (SSE2, four
// lanes at once, each lane rounding as a float does) and the plain one give
// the same bits.
#if defined(__SSE2__)
class Sums {
public:
    void Add(Rgba texel, float weight) {
        // r, g, b and 1 in place of alpha, whose sum is the cover.
        const uint32_t channels = (Bits(texel) & 0x00FFFFFFu) | 0x01000000u;
        const __m128i zero = _mm_setzero_si128();
        const __m128i words = _mm_unpacklo_epi16(
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int32_t>(channels)), zero), zero);
        sums_ = _mm_add_ps(sums_, _mm_mul_ps(_mm_set1_ps(weight), _mm_cvtepi32_ps(words)));
    }
    float cover() const { return _mm_cvtss_f32(_mm_shuffle_ps(sums_, sums_, _MM_SHUFFLE(3, 3, 3, 3))); }
    // The colour the sums make, opaque; for a cover above 0.
    Rgba Mean() const {
        const __m128 quotients = _mm_div_ps(sums_, _mm_shuffle_ps(sums_, sums_, _MM_SHUFFLE(3, 3, 3, 3)));
        const __m128d half = _mm_set1_pd(0.5);
        const __m128i redGreen = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(quotients), half));
        const __m128i blueOne = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(quotients, quotients)), half));
        const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(redGreen, blueOne), _mm_setzero_si128());
        const uint32_t bits = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) | 0xFF000000u;
        Rgba colour;
        std::memcpy(&colour, &bits, sizeof colour);
        return colour;
    }

private:
    __m128 sums_ = _mm_setzero_ps();
};
#else
class Sums {
public:
    void Add(Rgba texel, float weight) {
        r_ += weight * texel.r;
        g_ += weight * texel.g;
        b_ += weight * texel.b;
        cover_ += weight;
    }
    float cover() const { return cover_; }
    Rgba Mean() const {
        return Rgba{static_cast<uint8_t>(RoundHalfUp(r_ / cover_)), static_cast<uint8_t>(RoundHalfUp(g_ / cover_)),
                    static_cast<uint8_t>(RoundHalfUp(b_ / cover_)), 255};
    }

private:
    float r_ = 0, g_ = 0, b_ = 0, cover_ = 0;
};
#endif

// Far beyond any texture, so a texel index always fits in 32 bits.
constexpr double kFarTexel = 1 << 30;

// A texture sampled between its texels at (u, v) and laid onto `pixel`.
// Where the element is transparent, pure black texels add no colour and no
// cover, so keyed shapes get smooth edges. `clampToEdge` carries the
// outermost texels on beyond the texture; otherwise outside is uncovered.
// The weights, sums and roundings are those of the per-texel loop the bench
// drew with before, operation for operation, so the pixels are the same.
template <bool clampToEdge>
ALWAYS_INLINE void LayBilinear(Rgba& pixel, const PreparedBitmap& bitmap, double u, double v, bool transparent) {
    double fx = u - 0.5;
    double fy = v - 0.5;
    if constexpr (clampToEdge) {
        if (!(std::fabs(fx) < kFarTexel && std::fabs(fy) < kFarTexel)) {
            if (std::isnan(fx) || std::isnan(fy)) return;
            fx = std::clamp(fx, -kFarTexel, kFarTexel);
            fy = std::clamp(fy, -kFarTexel, kFarTexel);
        }
    } else if (!(fx >= -1 && fx < bitmap.width && fy >= -1 && fy < bitmap.height)) {
        return;  // no texel of the four lies inside
    }
    int32_t x0 = static_cast<int32_t>(fx);
    x0 -= fx < x0 ? 1 : 0;  // floor
    int32_t y0 = static_cast<int32_t>(fy);
    y0 -= fy < y0 ? 1 : 0;
    const float tx = static_cast<float>(fx - x0);
    const float ty = static_cast<float>(fy - y0);
    Sums sums;
    const auto add = [&](Rgba texel, float weight) {
        if (!transparent || !IsKey(texel)) sums.Add(texel, weight);
    };
    const int32_t w = bitmap.width;
    const int32_t h = bitmap.height;
    if (static_cast<uint32_t>(x0) < static_cast<uint32_t>(w - 1) && static_cast<uint32_t>(y0) < static_cast<uint32_t>(h - 1)) {
        const Rgba* top = bitmap.row(y0) + x0;
        const Rgba* bottom = top + w;
        if (Bits(top[0]) == Bits(top[1]) && Bits(top[0]) == Bits(bottom[0]) && Bits(top[0]) == Bits(bottom[1])) {
            // Four texels alike: the weighted mean is their colour and, unless
            // they are the key, the cover is whole; the sums below come out
            // within a millionth of that, so they round to the same pixel.
            if (!transparent || !IsKey(top[0])) pixel = top[0];
            return;
        }
        add(top[0], (1 - tx) * (1 - ty));
        add(top[1], tx * (1 - ty));
        add(bottom[0], (1 - tx) * ty);
        add(bottom[1], tx * ty);
    } else {
        for (int32_t j = 0; j < 2; ++j) {
            for (int32_t i = 0; i < 2; ++i) {
                int32_t x = x0 + i;
                int32_t y = y0 + j;
                if constexpr (clampToEdge) {
                    x = std::clamp(x, 0, w - 1);
                    y = std::clamp(y, 0, h - 1);
                } else if (x < 0 || y < 0 || x >= w || y >= h) {
                    continue;
                }
                add(bitmap.row(y)[x], (i ? tx : 1 - tx) * (j ? ty : 1 - ty));
            }
        }
    }
    const float cover = sums.cover();
    if (cover <= 0.0f) return;
    const Rgba colour = sums.Mean();
    const auto amount = static_cast<uint32_t>(RoundHalfUp(std::min(cover, 1.0f) * 255));
    pixel = amount == 255 ? colour : Blend(pixel, colour, amount);
}

void DrawSlide(const Target& target, const PreparedBitmap& picture, const PreparedBitmap& mask,
               const SlideInputs& slide) {
    const Point at = SlidePosition(slide, Size{picture.width, picture.height}, Size{mask.width, mask.height});
    const bool transparent = slide.transparent;
    // The picture shows only inside its mask's open part.
    const PixelRect maskArea{target.originX + slide.position.x, target.originY + slide.position.y, mask.width,
                             mask.height};
    const PixelRect placed{target.originX + at.x, target.originY + at.y, picture.width, picture.height};
    const PixelRect visible = Intersect(Intersect(placed, maskArea), target.clip);
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        Rgba* out = target.canvas.row(y);
        const Rgba* in = picture.row(y - placed.y);
        ForOpenRuns(mask, y - maskArea.y, maskArea.x, visible.x, visible.right(), [&](int32_t begin, int32_t end) {
            for (int32_t x = begin; x < end; ++x) {
                const Rgba colour = in[x - placed.x];
                if (!transparent || !IsKey(colour)) out[x] = colour;
            }
        });
    }
}

void DrawSprite(const Target& target, const PreparedBitmap& texture, const PreparedBitmap& mask,
                const SpriteInputs& sprite) {
    const SpritePlacement placement = PlaceSprite(sprite);
    const bool transparent = sprite.transparent;
    const Size textureSize{texture.width, texture.height};
    const PixelRect maskArea{target.originX + sprite.position.x, target.originY + sprite.position.y, mask.width,
                             mask.height};
    const PixelRect visible = Intersect(maskArea, target.clip);
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        Rgba* out = target.canvas.row(y);
        const SpriteRow row(placement, textureSize, y - target.originY + 0.5);
        ForOpenRuns(mask, y - maskArea.y, maskArea.x, visible.x, visible.right(), [&](int32_t begin, int32_t end) {
            // Pixel centres in gauge coordinates, one whole step apart: exact.
            double gaugeX = begin - target.originX + 0.5;
            for (int32_t x = begin; x < end; ++x, gaugeX += 1.0) {
                const PointF t = row.At(gaugeX);
                LayBilinear<true>(out[x], texture, t.x, t.y, transparent);
            }
        });
    }
}

void DrawNeedle(const Target& target, const PreparedBitmap& picture, const NeedleInputs& needle) {
    const std::optional<PointF> aim = NeedleTarget(needle.scalePoints, needle.pointCount, needle.value);
    if (!aim) return;
    const PointF pivot{static_cast<double>(needle.pivot.x), static_cast<double>(needle.pivot.y)};
    const double angle = std::atan2(aim->y - pivot.y, aim->x - pivot.x);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The picture's pivot texel centre lands on the pivot pixel's centre.
    const PointF pin{needle.pin.x + 0.5, needle.pin.y + 0.5};
    const PointF centre{pivot.x + 0.5, pivot.y + 0.5};
    // Bounding box of the turned picture.
    double left = centre.x, right = centre.x, top = centre.y, bottom = centre.y;
    for (const PointF corner : {PointF{0, 0}, PointF{1.0 * picture.width, 0}, PointF{0, 1.0 * picture.height},
                                PointF{1.0 * picture.width, 1.0 * picture.height}}) {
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
    const bool transparent = needle.transparent;
    for (int32_t y = visible.y; y < visible.bottom(); ++y) {
        Rgba* out = target.canvas.row(y);
        const double dy = y - target.originY + 0.5 - centre.y;
        const double rowU = dy * s;
        const double rowV = dy * c;
        // Where along the row the picture can cover: u and v within half a
        // texel of it, give or take a pixel. The sampler checks each pixel.
        double low = -HUGE_VAL, high = HUGE_VAL;
        const auto within = [&](double base, double step, double size) {
            if (std::fabs(step) < 1e-9) return;  // all along the row, or left to the sampler
            const double a = (-0.5 - base) / step;
            const double b = (size + 0.5 - base) / step;
            low = std::max(low, std::min(a, b));
            high = std::min(high, std::max(a, b));
        };
        within(pin.x + rowU, c, picture.width);
        within(pin.y + rowV, -s, picture.height);
        // dx of pixel x is x - originX + 0.5 - centre.x.
        const double toColumn = target.originX - 0.5 + centre.x;
        const auto column = [&](double at) {
            return static_cast<int32_t>(std::clamp<double>(at, visible.x, visible.right()));
        };
        const int32_t from = column(std::floor(low + toColumn) - 1);
        const int32_t to = column(std::ceil(high + toColumn) + 2);
        // Pixel centres relative to the pivot's, one whole step apart: exact.
        double dx = from - target.originX + 0.5 - centre.x;
        for (int32_t x = from; x < to; ++x, dx += 1.0) {
            LayBilinear<false>(out[x], picture, pin.x + dx * c + rowU, pin.y - dx * s + rowV, transparent);
        }
    }
}

void DrawText(const Target& target, const TextInputs& inputs, TextRenderer& text) {
    const TextWindowInputs window = inputs.window;
    const PixelRect box{target.originX + window.position.x, target.originY + window.position.y, window.box.width,
                        window.box.height};
    text.Draw(target.canvas, box, target.clip, inputs.text,
              TextStyle{FromColorRef(window.foreColor), FromColorRef(window.backColor),
                        (window.textFlags & kTextCentre) != 0, (window.textFlags & kTextVerticalCentre) != 0});
}

PreparedBitmap PrepareBitmap(const host::IndexedBitmap& bitmap) {
    std::array<Rgba, 256> colours;
    for (size_t i = 0; i < colours.size(); ++i) {
        const host::Rgb entry = bitmap.palette[i];
        colours[i] = Rgba{entry.r, entry.g, entry.b, 255};
    }
    PreparedBitmap prepared;
    prepared.width = bitmap.width;
    prepared.height = bitmap.height;
    prepared.pixels.resize(bitmap.pixels.size());
    prepared.rowRuns.reserve(static_cast<size_t>(bitmap.height) + 1);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        prepared.rowRuns.push_back(static_cast<uint32_t>(prepared.runs.size()));
        const uint8_t* in = &bitmap.pixels[static_cast<size_t>(y) * bitmap.width];
        Rgba* out = &prepared.pixels[static_cast<size_t>(y) * bitmap.width];
        int32_t runStart = -1;
        for (int32_t x = 0; x < bitmap.width; ++x) {
            out[x] = colours[in[x]];
            if (IsKey(out[x])) {
                prepared.hasKey = true;
                if (runStart >= 0) prepared.runs.push_back(PreparedBitmap::Run{runStart, x});
                runStart = -1;
            } else if (runStart < 0) {
                runStart = x;
            }
        }
        if (runStart >= 0) prepared.runs.push_back(PreparedBitmap::Run{runStart, bitmap.width});
    }
    prepared.rowRuns.push_back(static_cast<uint32_t>(prepared.runs.size()));
    return prepared;
}

}  // namespace

const PreparedBitmap* GaugeRenderer::Prepared(int32_t id, const host::IndexedBitmap* source) {
    if (source == nullptr) return nullptr;
    const auto found = prepared_.find(id);
    if (found != prepared_.end() && found->second.source == source && found->second.store == source->pixels.data() &&
        found->second.bitmap.width == source->width && found->second.bitmap.height == source->height) {
        return &found->second.bitmap;
    }
    Entry& entry = prepared_[id];
    entry = Entry{source, source->pixels.data(), PrepareBitmap(*source)};
    return &entry.bitmap;
}

void GaugeRenderer::Draw(Canvas& canvas, int32_t originX, int32_t originY, const host::GaugeInstance& gauge,
                         TextRenderer& text, size_t first, size_t end) {
    const Size size = GaugeSize(gauge);
    const Target target{canvas, originX, originY,
                        Intersect(PixelRect{originX, originY, size.width, size.height}, canvas.bounds())};
    if (target.clip.empty()) return;
    end = std::min(end, gauge.elements.size());
    const auto prepared = [this](BitmapInput bitmap) { return Prepared(bitmap.id, bitmap.record); };
    const Overloaded draw{
        [&](const BitmapAtInputs& in) {
            if (const PreparedBitmap* bitmap = prepared(in.bitmap)) {
                DrawBitmap(target, *bitmap, in.position, in.transparent);
            }
        },
        [&](const TextInputs& in) { DrawText(target, in, text); },
        [&](const SlideInputs& in) {
            const PreparedBitmap* picture = prepared(in.picture);
            const PreparedBitmap* mask = prepared(in.mask);
            if (picture != nullptr && mask != nullptr) DrawSlide(target, *picture, *mask, in);
        },
        [&](const SpriteInputs& in) {
            const PreparedBitmap* texture = prepared(in.texture);
            const PreparedBitmap* mask = prepared(in.mask);
            if (texture != nullptr && mask != nullptr) DrawSprite(target, *texture, *mask, in);
        },
        [&](const NeedleInputs& in) {
            if (const PreparedBitmap* picture = prepared(in.picture)) DrawNeedle(target, *picture, in);
        },
    };
    for (size_t i = first; i < end; ++i) ForElementInputs(gauge, i, draw);
}

void DrawGauge(Canvas& canvas, int32_t originX, int32_t originY, const host::GaugeInstance& gauge, TextRenderer& text) {
    GaugeRenderer().Draw(canvas, originX, originY, gauge, text);
}

// ---- What the drawing reads -------------------------------------------------

namespace {

// By value: the records' fields are packed, a double may lie 4 bytes off.
template <typename T>
void Append(std::vector<uint8_t>& bytes, T value) {
    static_assert(std::is_trivially_copyable<T>::value && !std::is_array<T>::value, "inputs are plain values");
    const auto* data = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), data, data + sizeof(T));
}

// Packed inputs, whose bytes are exactly their fields.
template <typename Packed>
void AppendPacked(std::vector<uint8_t>& bytes, const Packed& inputs) {
    static_assert(alignof(Packed) == 1, "packed: no padding bytes to compare");
    Append(bytes, inputs);
}

// An element's inputs as bytes: the packed inputs, then what they point at or
// carry besides.
template <typename Inputs>
void Record(std::vector<uint8_t>& bytes, const Inputs& inputs) {
    AppendPacked(bytes, inputs);
}

void Record(std::vector<uint8_t>& bytes, const NeedleInputs& needle) {
    AppendPacked(bytes, needle);
    for (uint32_t p = 0; needle.scalePoints != nullptr && p < needle.pointCount; ++p) {
        Append(bytes, needle.scalePoints[p].point);
        Append(bytes, needle.scalePoints[p].value);
    }
}

void Record(std::vector<uint8_t>& bytes, const TextInputs& text) {
    AppendPacked(bytes, text.window);
    Append(bytes, text.text.size());
    bytes.insert(bytes.end(), text.text.begin(), text.text.end());
}

}  // namespace

void DrawInputs::Clear() {
    gauge_.clear();
    bytes_.clear();
    ends_.clear();
}

// The inputs GaugeRenderer::Draw draws from, with each element's kind and
// flags.
void DrawInputs::Read(const host::GaugeInstance& gauge) {
    Clear();
    Append(gauge_, gauge.installed);
    Append(gauge_, GaugeSize(gauge));
    Append(gauge_, gauge.elements.size());
    for (size_t i = 0; i < gauge.elements.size(); ++i) {
        const ElementNode& element = *gauge.elements[i];
        Append(bytes_, element.kind);
        Append(bytes_, element.imageFlags);
        ForElementInputs(gauge, i, [this](const auto& inputs) { Record(bytes_, inputs); });
        ends_.push_back(bytes_.size());
    }
}

std::optional<size_t> DrawInputs::FirstDifference(const DrawInputs& other) const {
    if (gauge_ != other.gauge_ || ends_.size() != other.ends_.size()) return 0;
    size_t begin = 0;
    size_t otherBegin = 0;
    for (size_t i = 0; i < ends_.size(); ++i) {
        const size_t length = ends_[i] - begin;
        if (length != other.ends_[i] - otherBegin ||
            (length > 0 && std::memcmp(bytes_.data() + begin, other.bytes_.data() + otherBegin, length) != 0)) {
            return i;
        }
        begin = ends_[i];
        otherBegin = other.ends_[i];
    }
    return std::nullopt;
}

}  // namespace bench

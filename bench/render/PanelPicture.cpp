/*
 * Composes gauges onto a canvas by way of a kept picture, so that a gauge whose inputs stand still
 * costs a comparison and no drawing. A render first rebuilds its layers if the request no longer
 * fits them, then works out each gauge's visible area, and only then chooses a path. Where areas
 * overlap, the gauges go straight to the canvas and the kept picture is dropped; otherwise each
 * layer updates its own area of the picture, which is then pasted whole. One validity flag links
 * these steps: once it is cleared, the picture has to start again from the backdrop.
 */
#include "bench/render/PanelPicture.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace bench {

using namespace frame;

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) { return !a.empty() && !b.empty() && !Intersect(a, b).empty(); }

bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// `source`'s pixels within `area` onto `target` at the same place, by their alpha.
void LayOver(Canvas& target, const Canvas& source, int32_t x, int32_t y, const PixelRect& area) {
    // The area is in the target's coordinates, and x, y is where the source's top-left corner
    // falls: with x = 100 and an area starting at 110, reading starts at source column 10. The
    // area must lie inside both canvases, since the row pointers are not checked.
    for (int32_t line = area.y; line < area.bottom(); ++line) {
        const Rgba* from = source.row(line - y) + (area.x - x);
        Rgba* to = target.row(line) + area.x;
        for (int32_t i = 0; i < area.width; ++i) {
            if (from[i].a == 255) {
                to[i] = from[i];
            } else if (from[i].a != 0) {
                to[i] = Blend(to[i], from[i], from[i].a);
            }
        }
    }
}

}  // namespace

// Gauges, text renderer and backdrop are compared by address, so a change inside one of them goes
// unnoticed here; Refresh is what compares a gauge's contents. Of the canvas only the size counts.
bool PanelPicture::Matches(const Canvas& canvas, const TextRenderer& text, const std::vector<Placed>& gauges,
                           const Canvas& backdrop) const {
    if (!valid_ || &text != text_ || &backdrop != backdrop_ || canvas.width() != picture_.width() ||
        canvas.height() != picture_.height() || gauges.size() != layers_.size()) {
        return false;
    }
    for (size_t i = 0; i < gauges.size(); ++i) {
        const Layer& layer = layers_[i];
        if (gauges[i].gauge != layer.gauge || gauges[i].x != layer.x || gauges[i].y != layer.y ||
            gauges[i].size.width != layer.size.width || gauges[i].size.height != layer.size.height ||
            !SameRect(gauges[i].clip, layer.clip)) {
            return false;
        }
    }
    return true;
}

// Every layer's area is settled before anything is drawn, because one changed area invalidates the
// whole picture and the overlap test needs them all.
void PanelPicture::Render(Canvas& canvas, TextRenderer& text, const std::vector<Placed>& gauges, const Canvas& backdrop) {
    if (!Matches(canvas, text, gauges, backdrop)) {
        // Start again; a gauge that stays keeps its prepared bitmaps.
        std::vector<Layer> layers(gauges.size());
        for (size_t i = 0; i < gauges.size(); ++i) {
            // Renderers are matched by position in the list: a gauge that moves to another index
            // starts with a new one.
            if (i < layers_.size() && layers_[i].gauge == gauges[i].gauge) layers[i].renderer = std::move(layers_[i].renderer);
            layers[i].gauge = gauges[i].gauge;
            layers[i].x = gauges[i].x;
            layers[i].y = gauges[i].y;
            layers[i].size = gauges[i].size;
            layers[i].clip = gauges[i].clip;
        }
        layers_ = std::move(layers);
        text_ = &text;
        backdrop_ = &backdrop;
        valid_ = false;
    }
    for (Layer& layer : layers_) {
        const Size own = GaugeSize(*layer.gauge);
        // A gauge that draws nothing (killed, or not started yet) covers nothing at any scale.
        const Size drawn = own.width > 0 && own.height > 0 ? layer.size : Size{0, 0};
        const PixelRect whole{layer.x, layer.y, drawn.width, drawn.height};
        const PixelRect area = Intersect(Intersect(whole, layer.clip), canvas.bounds());
        // A gauge that grew, shrank or went leaves its old area to be painted over.
        if (!SameRect(area, layer.area)) valid_ = false;
        layer.area = area;
        // Drawing aside is needed when the gauge is scaled or cut. A gauge 100 wide at x = -10 has
        // an area 90 wide, which differs from its whole rectangle, so it goes aside even at its
        // own size.
        const bool aside = !area.empty() && (own.width != drawn.width || own.height != drawn.height || !SameRect(area, whole));
        if (aside != layer.aside) valid_ = false;
        layer.aside = aside;
        if (!layer.gauge->installed) layer.renderer.Forget();  // its bitmaps are gone
    }
    bool overlapping = false;
    for (size_t i = 0; i < layers_.size() && !overlapping; ++i) {
        for (size_t j = i + 1; j < layers_.size() && !overlapping; ++j) overlapping = Overlap(layers_[i].area, layers_[j].area);
    }
    // Refresh restores a gauge's area from the backdrop or its base, which would wipe out a
    // neighbour sharing those pixels.
    if (overlapping) {
        // One gauge shows through another: draw them all, in order.
        canvas.Paste(backdrop, 0, 0);
        for (Layer& layer : layers_) {
            if (layer.aside) {
                DrawAside(canvas, layer, text);
            } else {
                layer.renderer.Draw(canvas, layer.x, layer.y, *layer.gauge, text);
            }
        }
        // With the flag down the next Matches fails, so the layers are rebuilt and nothing relies
        // on the picture dropped here.
        valid_ = false;
        picture_ = Canvas();
        return;
    }
    if (!valid_) {
        picture_ = backdrop;
        // The fresh picture shows no gauge yet, so what each layer remembers as drawn must go too,
        // or Refresh would take an unchanged gauge for already painted.
        for (Layer& layer : layers_) layer.drawn.Clear();
        valid_ = true;
    }
    for (Layer& layer : layers_) Refresh(layer, text);
    canvas.Paste(picture_, 0, 0);
}

// The stable end only moves down while the gauge stays the same. With 10 elements it starts at 10;
// a change in element 6 lowers it to 6 and the base is made again from elements 0 to 5. A later
// change in element 8 leaves it at 6, so the base is pasted and only elements 6 onwards are drawn.
void PanelPicture::Refresh(Layer& layer, TextRenderer& text) {
    layer.now.Read(*layer.gauge);
    const size_t count = layer.now.elementCount();
    if (!layer.now.SameGauge(layer.drawn)) {
        // A gauge seen afresh: every element counts as standing still until it changes.
        layer.stableEnd = count;
        layer.hasBase = false;
    } else if (const std::optional<size_t> first = layer.now.FirstDifference(layer.drawn)) {
        layer.stableEnd = std::min(layer.stableEnd, *first);
    } else {
        return;  // it would draw as it stands
    }
    if (layer.aside) {
        picture_.CopyArea(*backdrop_, layer.area);
        DrawAside(picture_, layer, text);
    } else if (!layer.area.empty()) {
        if (!layer.hasBase || layer.baseEnd != layer.stableEnd) {
            // The elements that stand still, on the panel colour, kept as the gauge's base.
            picture_.CopyArea(*backdrop_, layer.area);
            layer.renderer.Draw(picture_, layer.x, layer.y, *layer.gauge, text, 0, layer.stableEnd);
            if (layer.base.width() != layer.area.width || layer.base.height() != layer.area.height) {
                layer.base = Canvas(layer.area.width, layer.area.height);
            }
            // The negative offset brings the area's corner to 0, 0 of the base. The copy must come
            // before the remaining elements are drawn, or they would be frozen into the base.
            layer.base.Paste(picture_, -layer.area.x, -layer.area.y);
            layer.baseEnd = layer.stableEnd;
            layer.hasBase = true;
        } else {
            picture_.Paste(layer.base, layer.area.x, layer.area.y);
        }
        layer.renderer.Draw(picture_, layer.x, layer.y, *layer.gauge, text, layer.baseEnd);
    }
    // What was just read is now what the picture shows; the older inputs are overwritten by the
    // next Read.
    std::swap(layer.drawn, layer.now);
}

// The early return also covers a gauge without a size of its own, whose area Render has made
// empty.
void PanelPicture::DrawAside(Canvas& target, Layer& layer, TextRenderer& text) {
    if (layer.area.empty()) return;
    const Size own = GaugeSize(*layer.gauge);
    if (layer.own.width() != own.width || layer.own.height() != own.height) {
        // The ground is fully transparent, so the panel stays visible wherever the gauge draws
        // nothing.
        layer.own = Canvas(own.width, own.height, Rgba{0, 0, 0, 0});
    } else {
        layer.own.Fill(layer.own.bounds(), Rgba{0, 0, 0, 0});
    }
    layer.renderer.Draw(layer.own, 0, 0, *layer.gauge, text);
    // Equal sizes mean the gauge was only cut, so it needs no scaling.
    if (own.width == layer.size.width && own.height == layer.size.height) {
        LayOver(target, layer.own, layer.x, layer.y, layer.area);
        return;
    }
    layer.resampler.Scale(layer.own, layer.size.width, layer.size.height, layer.scaled);
    LayOver(target, layer.scaled, layer.x, layer.y, layer.area);
}

}  // namespace bench

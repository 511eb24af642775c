#include "bench/render/PanelPicture.h"

#include <algorithm>
#include <optional>
#include <utility>

using namespace frame;

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) { return !a.empty() && !b.empty() && !Intersect(a, b).empty(); }

}  // namespace

bool PanelPicture::Matches(const Canvas& canvas, const TextRenderer& text, const std::vector<Placed>& gauges,
                           Rgba panelColour) const {
    if (!valid_ || &text != text_ || panelColour != panelColour_ || canvas.width() != picture_.width() ||
        canvas.height() != picture_.height() || gauges.size() != layers_.size()) {
        return false;
    }
    for (size_t i = 0; i < gauges.size(); ++i) {
        const Layer& layer = layers_[i];
        if (gauges[i].gauge != layer.gauge || gauges[i].x != layer.x || gauges[i].y != layer.y) return false;
    }
    return true;
}

void PanelPicture::Render(Canvas& canvas, TextRenderer& text, const std::vector<Placed>& gauges, Rgba panelColour) {
    if (!Matches(canvas, text, gauges, panelColour)) {
        // Start again; a gauge that stays keeps its prepared bitmaps.
        std::vector<Layer> layers(gauges.size());
        for (size_t i = 0; i < gauges.size(); ++i) {
            if (i < layers_.size() && layers_[i].gauge == gauges[i].gauge) layers[i].renderer = std::move(layers_[i].renderer);
            layers[i].gauge = gauges[i].gauge;
            layers[i].x = gauges[i].x;
            layers[i].y = gauges[i].y;
        }
        layers_ = std::move(layers);
        text_ = &text;
        panelColour_ = panelColour;
        valid_ = false;
    }
    for (Layer& layer : layers_) {
        const Size size = GaugeSize(*layer.gauge);
        const PixelRect area = Intersect(PixelRect{layer.x, layer.y, size.width, size.height}, canvas.bounds());
        // A gauge that grew, shrank or went leaves its old area to be painted over.
        if (area.x != layer.area.x || area.y != layer.area.y || area.width != layer.area.width ||
            area.height != layer.area.height) {
            valid_ = false;
        }
        layer.area = area;
        if (!layer.gauge->installed) layer.renderer.Forget();  // its bitmaps are gone
    }
    bool overlapping = false;
    for (size_t i = 0; i < layers_.size() && !overlapping; ++i) {
        for (size_t j = i + 1; j < layers_.size() && !overlapping; ++j) overlapping = Overlap(layers_[i].area, layers_[j].area);
    }
    if (overlapping) {
        // One gauge shows through another: draw them all, in order.
        canvas.Fill(canvas.bounds(), panelColour);
        for (Layer& layer : layers_) layer.renderer.Draw(canvas, layer.x, layer.y, *layer.gauge, text);
        valid_ = false;
        picture_ = Canvas();
        return;
    }
    if (!valid_) {
        picture_ = Canvas(canvas.width(), canvas.height(), panelColour);
        for (Layer& layer : layers_) layer.drawn.Clear();
        valid_ = true;
    }
    for (Layer& layer : layers_) Refresh(layer, text);
    canvas.Paste(picture_, 0, 0);
}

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
    if (!layer.area.empty()) {
        if (!layer.hasBase || layer.baseEnd != layer.stableEnd) {
            // The elements that stand still, on the panel colour, kept as the gauge's base.
            picture_.Fill(layer.area, panelColour_);
            layer.renderer.Draw(picture_, layer.x, layer.y, *layer.gauge, text, 0, layer.stableEnd);
            if (layer.base.width() != layer.area.width || layer.base.height() != layer.area.height) {
                layer.base = Canvas(layer.area.width, layer.area.height);
            }
            layer.base.Paste(picture_, -layer.area.x, -layer.area.y);
            layer.baseEnd = layer.stableEnd;
            layer.hasBase = true;
        } else {
            picture_.Paste(layer.base, layer.area.x, layer.area.y);
        }
        layer.renderer.Draw(picture_, layer.x, layer.y, *layer.gauge, text, layer.baseEnd);
    }
    std::swap(layer.drawn, layer.now);
}

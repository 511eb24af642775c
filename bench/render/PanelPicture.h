#pragma once
// The panel's picture kept from one render to the next, so that a render
// draws again only the gauges whose elements would draw differently, and of
// those only the elements from the first that ever changed on: the elements
// before it (the background and whatever never changes over it) lie ready
// as one picture per gauge and come back with one copy. Every render still
// writes every pixel of the canvas it is given, so a caller may draw over
// its canvas, or hand over another one, between renders.
//
// A gauge drawn at another size than its own, or cut by its clip, is drawn
// whole at its own size aside, scaled (Resample) and laid over the panel
// within its clip; it is drawn again whenever one of its elements changes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/render/Canvas.h"
#include "bench/render/GaugeRenderer.h"
#include "bench/render/Resample.h"
#include "bench/render/TextRenderer.h"
#include "host/PanelHost.h"

namespace bench {

class PanelPicture {
public:
    struct Placed {
        const host::GaugeInstance* gauge;
        int32_t x;  // top-left corner on the panel
        int32_t y;
        frame::Size size;       // on the panel
        PixelRect clip;  // the panel area it may cover
    };

    // What a fresh render draws: `backdrop` (as large as the canvas), then
    // every gauge in order at its place and size, each clipped to its own
    // area and its clip. Gauges whose areas overlap are drawn whole every
    // time. The backdrop must stay as it is while it is the same object of
    // the same size.
    void Render(Canvas& canvas, TextRenderer& text, const std::vector<Placed>& gauges, const Canvas& backdrop);

private:
    struct Layer {
        const host::GaugeInstance* gauge = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        frame::Size size{0, 0};
        PixelRect clip{0, 0, 0, 0};
        bool aside = false;           // drawn at its own size aside and laid over
        PixelRect area{0, 0, 0, 0};  // on the panel, clipped to it
        GaugeRenderer renderer;
        DrawInputs drawn;             // what the kept picture shows of this gauge; cleared: nothing
        DrawInputs now;
        size_t stableEnd = 0;         // elements before this one never changed since drawn
        Canvas base;                  // the area with elements [0, baseEnd) on the panel colour
        size_t baseEnd = 0;
        bool hasBase = false;
        Canvas own;                   // an aside gauge at its own size
        Canvas scaled;                // and at its size on the panel
        Resampler resampler;
    };
    // Brings a layer's part of the kept picture up to date.
    void Refresh(Layer& layer, TextRenderer& text);
    // An aside gauge drawn, scaled and laid over `target` within its area.
    static void DrawAside(Canvas& target, Layer& layer, TextRenderer& text);
    bool Matches(const Canvas& canvas, const TextRenderer& text, const std::vector<Placed>& gauges,
                 const Canvas& backdrop) const;

    Canvas picture_;
    const TextRenderer* text_ = nullptr;
    const Canvas* backdrop_ = nullptr;
    bool valid_ = false;  // picture_ holds the panel colour and every layer's `drawn`
    std::vector<Layer> layers_;
};

}  // namespace bench

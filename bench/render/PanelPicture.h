#pragma once
// The panel's picture kept from one render to the next, so that a render
// draws again only the gauges whose elements would draw differently, and of
// those only the elements from the first that ever changed on: the elements
// before it (the background and whatever never changes over it) lie ready
// as one picture per gauge and come back with one copy. Every render still
// writes every pixel of the canvas it is given, so a caller may draw over
// its canvas, or hand over another one, between renders.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/render/Canvas.h"
#include "bench/render/GaugeRenderer.h"
#include "bench/render/TextRenderer.h"
#include "host/PanelHost.h"

class PanelPicture {
public:
    struct Placed {
        const host::GaugeInstance* gauge;
        int32_t x;  // top-left corner on the panel
        int32_t y;
    };

    // What a fresh render draws: the canvas filled with `panelColour`, then
    // every gauge in order at its place, each clipped to its own area.
    // Gauges whose areas overlap are drawn whole every time.
    void Render(Canvas& canvas, TextRenderer& text, const std::vector<Placed>& gauges, Rgba panelColour);

private:
    struct Layer {
        const host::GaugeInstance* gauge = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        PixelRect area{0, 0, 0, 0};  // on the panel, clipped to it
        GaugeRenderer renderer;
        DrawInputs drawn;             // what the kept picture shows of this gauge; cleared: nothing
        DrawInputs now;
        size_t stableEnd = 0;         // elements before this one never changed since drawn
        Canvas base;                  // the area with elements [0, baseEnd) on the panel colour
        size_t baseEnd = 0;
        bool hasBase = false;
    };
    // Brings a layer's part of the kept picture up to date.
    void Refresh(Layer& layer, TextRenderer& text);
    bool Matches(const Canvas& canvas, const TextRenderer& text, const std::vector<Placed>& gauges, Rgba panelColour) const;

    Canvas picture_;
    const TextRenderer* text_ = nullptr;
    Rgba panelColour_{0, 0, 0, 0};
    bool valid_ = false;  // picture_ holds the panel colour and every layer's `drawn`
    std::vector<Layer> layers_;
};

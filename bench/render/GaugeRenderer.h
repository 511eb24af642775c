#pragma once
// Draws a loaded gauge as the host would: every element of its chain from the
// background up, at 1:1, from the states the host keeps and the records'
// live fields (hidden bits, text colours).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "bench/render/Canvas.h"
#include "bench/render/TextRenderer.h"
#include "host/PanelHost.h"

namespace bench {

// Draws `gauge` with its top-left corner at (originX, originY), clipped to
// its background. A gauge that is not installed draws nothing. Prepares the
// bitmaps it draws afresh on every call; a GaugeRenderer keeps them.
void DrawGauge(Canvas& canvas, int32_t originX, int32_t originY, const host::GaugeInstance& gauge, TextRenderer& text);

// A gauge bitmap made ready to draw: its colours looked up once, as opaque
// RGBA, and the runs of each row that are not the transparency key (pure
// black), which are a mask's open part and what a transparent element draws.
struct PreparedBitmap {
    struct Run {
        int32_t begin;  // first column
        int32_t end;    // one past the last
    };
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgba> pixels;        // width * height, top row first
    std::vector<Run> runs;           // row by row
    std::vector<uint32_t> rowRuns;   // height + 1: row y's runs are [rowRuns[y], rowRuns[y + 1])
    bool hasKey = false;             // some pixel is pure black

    const Rgba* row(int32_t y) const { return &pixels[static_cast<size_t>(y) * width]; }
};

// Draws the gauges of one host again and again, keeping each bitmap it has
// drawn prepared. A prepared bitmap is used again while the gauge holds the
// same bitmap record for its id, with the same pixel store: a loaded bitmap
// does not change, and a gauge killed and started again loads new records.
class GaugeRenderer {
public:
    static constexpr size_t kAllElements = SIZE_MAX;
    // As DrawGauge, for elements [first, end) of the chain only.
    void Draw(Canvas& canvas, int32_t originX, int32_t originY, const host::GaugeInstance& gauge, TextRenderer& text,
              size_t first = 0, size_t end = kAllElements);
    // Lets go of every prepared bitmap.
    void Forget() { prepared_.clear(); }

private:
    // The bitmap of `id`, prepared from the gauge's record of it; none without one.
    const PreparedBitmap* Prepared(int32_t id, const host::IndexedBitmap* source);
    struct Entry {
        const host::IndexedBitmap* source;
        const uint8_t* store;
        PreparedBitmap bitmap;
    };
    std::map<int32_t, Entry> prepared_;  // by bitmap id
};

// Everything the drawing of a gauge reads, element by element: kinds, flags,
// and the inputs ForElementInputs (bench/render/ElementInputs.h) gathers for
// the drawing: places, the host's states, text and colours, scales, and which
// bitmap record each element draws. Two readings that are equal draw the same
// picture; where they differ, the first element that differs says from
// which element on the picture can change.
class DrawInputs {
public:
    void Read(const host::GaugeInstance& gauge);
    // The same gauge, installed alike, of the same size and element count.
    bool SameGauge(const DrawInputs& other) const {
        return gauge_ == other.gauge_ && ends_.size() == other.ends_.size();
    }
    // The first element drawn differently from `other`, none when both draw
    // alike; 0 when they are not the same gauge.
    std::optional<size_t> FirstDifference(const DrawInputs& other) const;
    size_t elementCount() const { return ends_.size(); }
    // Reads as no gauge at all: the same as none that Read saw.
    void Clear();

private:
    std::vector<uint8_t> gauge_;   // installed, size, element count
    std::vector<uint8_t> bytes_;   // the elements' inputs, one after the other
    std::vector<size_t> ends_;     // where each element's inputs end in bytes_
};

}  // namespace bench

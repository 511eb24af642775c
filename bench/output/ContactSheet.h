#pragma once
// Twelve moments of a flight, evenly spaced from its start to its end, on one
// picture: each the panel a quarter of its size under its time.
#include <array>
#include <cstdint>

#include "bench/render/Canvas.h"
#include "bench/render/TextRenderer.h"
#include "frame/Elements.h"

namespace bench {

class ContactSheet {
public:
    static constexpr int kMoments = 12;
    static constexpr int kColumns = 4;
    static constexpr int32_t kScale = 4;

    // A flight of `frames` frames.
    ContactSheet(frame::Size panel, Rgba background, uint64_t frames);

    // Whether the frame is one of the moments.
    bool Wants(uint64_t frame) const;
    // Lays the panel's picture of that frame into its cell.
    void Add(uint64_t frame, double seconds, const Canvas& panel, TextRenderer& text);
    const Canvas& sheet() const { return sheet_; }

private:
    Rgba background_;
    frame::Size cell_;
    Canvas sheet_;
    std::array<uint64_t, kMoments> frames_{};
};

}  // namespace bench

/*
 * Builds a grid of small labelled pictures from a flight. The constructor fixes which frame fills
 * each cell; Add then ignores frames that were not chosen, so a caller can offer every frame, in
 * any order.
 */
#include "bench/output/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/output/Downscale.h"

namespace bench {

using namespace frame;

namespace {
constexpr int32_t kLabelHeight = 18;
}

// The row count rounds up: (12 + 4 - 1) / 4 = 3. cell_ must stay declared before sheet_, whose
// size is computed from it.
ContactSheet::ContactSheet(Size panel, Rgba background, uint64_t frames)
    : background_(background),
      cell_{panel.width / kScale, panel.height / kScale + kLabelHeight},
      sheet_(kColumns * cell_.width, (kMoments + kColumns - 1) / kColumns * cell_.height, background) {
    const uint64_t last = frames > 0 ? frames - 1 : 0;
    for (int moment = 0; moment < kMoments; ++moment) {
        // With 100 frames, moment 1 takes frame 99 * 1 / 11 = 9 and moment 11 takes 99. Under
        // twelve frames, some moments repeat a frame.
        frames_[moment] = static_cast<uint64_t>(std::llround(static_cast<double>(last) * moment / (kMoments - 1)));
    }
}

bool ContactSheet::Wants(uint64_t frame) const {
    return std::find(frames_.begin(), frames_.end(), frame) != frames_.end();
}

void ContactSheet::Add(uint64_t frame, double seconds, const Canvas& panel, TextRenderer& text) {
    if (!Wants(frame)) return;
    char label[32];
    std::snprintf(label, sizeof label, "%.1f s", seconds);
    const Canvas small = Downscale(panel, kScale);  // once, however many moments share the frame
    for (int moment = 0; moment < kMoments; ++moment) {
        if (frames_[moment] != frame) continue;
        const int32_t x = moment % kColumns * cell_.width;
        const int32_t y = moment / kColumns * cell_.height;
        text.Draw(sheet_, PixelRect{x, y, cell_.width, kLabelHeight}, sheet_.bounds(), label,
                  TextStyle{Rgba{230, 230, 230, 255}, background_, true, true});
        sheet_.Paste(small, x, y + kLabelHeight);
    }
}

}  // namespace bench

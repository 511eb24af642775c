#pragma once
// The PNG frames of a run: canvases written one after another, each a
// complete 8-bit RGB PNG file of its own. Between two frames of a flight most
// of the panel stands still, so the rows are compressed in strips, each strip
// a deflate segment of its own (dictionary reset, ended on a byte boundary),
// and a strip whose pixels are those of the frame before takes that frame's
// compressed bytes again instead of being compressed anew.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bench/render/Canvas.h"

namespace bench {

class PngSequence {
public:
    static constexpr int32_t kStripRows = 16;

    PngSequence();
    ~PngSequence();
    PngSequence(const PngSequence&) = delete;
    PngSequence& operator=(const PngSequence&) = delete;

    Status Write(const std::string& path, const Canvas& frame);
    // How many strips the last frame had to compress (the others were reused).
    size_t compressedStrips() const { return compressedStrips_; }

private:
    struct Strip {
        std::vector<uint8_t> deflated;  // a byte-aligned, non-final run of deflate blocks
        uint32_t adler = 1;             // of the strip's filtered rows
        size_t rawBytes = 0;
    };
    Status Compress(const Canvas& frame, int32_t firstRow, int32_t rows, Strip& strip);

    struct Deflater;
    std::unique_ptr<Deflater> deflater_;
    Canvas previous_;  // the pixels the strips hold
    std::vector<Strip> strips_;
    std::vector<uint8_t> raw_;  // one strip's filtered rows
    size_t compressedStrips_ = 0;
};

}  // namespace bench

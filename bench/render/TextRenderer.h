#pragma once
// Text windows as the host draws them: Liberation Sans, the metric twin of
// the records' "Arial", at the size whose line fills the window's height,
// anti-aliased in the fore colour over the back colour, on one line.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bench/render/Canvas.h"

namespace bench {

// Where the font is looked for when no path is given, and what to do when
// it is not there: natively the system's fonts (posix/); on Windows, which
// has none of them, the bench's own copy in the fonts folder beside the
// program (win32/).
std::vector<std::string> DefaultFontPaths();
extern const char* const kFontRemedy;

struct TextStyle {
    Rgba fore;
    Rgba back;
    bool centreHorizontally;
    bool centreVertically;
};

class TextRenderer {
public:
    // Opens the first font of `paths` that FreeType can read.
    static Result<std::unique_ptr<TextRenderer>> Open(const std::vector<std::string>& paths);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Fills `box` with the back colour and draws `text` into it; nothing
    // falls outside the box or outside `clip`.
    void Draw(Canvas& canvas, const PixelRect& box, const PixelRect& clip, const std::string& text,
              const TextStyle& style);
    // How wide Draw draws the first line of `text` in a box `lineHeight`
    // pixels high.
    int32_t Width(const std::string& text, int32_t lineHeight);

private:
    // The size in pixels per em at which a line is `lineHeight` pixels high.
    int32_t PixelsPerEm(int32_t lineHeight) const;
    struct Glyph {
        int32_t left = 0;     // from the pen to the bitmap's left edge
        int32_t top = 0;      // from the baseline up to the bitmap's top row
        int32_t advance = 0;  // pen movement in pixels
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> cover;  // width * height, 0 to 255
    };
    struct LineSize {
        int32_t ascent = 0;
        int32_t lineHeight = 0;
        std::array<std::unique_ptr<Glyph>, 128> glyphs;
    };

    TextRenderer() = default;
    LineSize& SizeFor(int32_t lineHeight);
    const Glyph& GlyphFor(LineSize& size, int32_t pixelsPerEm, unsigned char character);

    struct FreeType;
    std::unique_ptr<FreeType> freetype_;
    std::map<int32_t, LineSize> sizes_;  // by line height
};

}  // namespace bench

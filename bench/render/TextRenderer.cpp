/*
 * Draws single lines of text onto a canvas with one FreeType face, and measures them. A requested
 * line height is turned into a pixel size for the face, and each height keeps its own set of
 * rendered glyphs, filled as characters are first needed. Measuring and drawing walk the same
 * first line through the same glyphs, so the width used for centring agrees with what is drawn.
 * The face is shared by all heights, so its size is set again before each glyph is loaded.
 */
#include "bench/render/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string_view>

namespace bench {

namespace {

// One line: the text ends at its first line break.
std::string_view FirstLine(const std::string& text) {
    // Without a line break the search gives npos and the whole text is kept. The view points into
    // the text, which must outlive it.
    return std::string_view(text).substr(0, text.find_first_of("\r\n"));
}

}  // namespace

// The face goes before the library, because FT_Done_FreeType also destroys the faces still open in
// it. The null checks let a half-finished Open clean up.
struct TextRenderer::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

// Paths are tried in order and the first that opens as a font wins; the others are named in the
// error only if none does.
Result<std::unique_ptr<TextRenderer>> TextRenderer::Open(const std::vector<std::string>& paths) {
    std::unique_ptr<TextRenderer> renderer(new TextRenderer);
    renderer->freetype_ = std::make_unique<FreeType>();
    if (FT_Init_FreeType(&renderer->freetype_->library) != 0) return Error{"FreeType did not start"};
    std::string tried;
    for (const std::string& path : paths) {
        if (FT_New_Face(renderer->freetype_->library, path.c_str(), 0, &renderer->freetype_->face) == 0) return renderer;
        tried += (tried.empty() ? "" : ", ") + path;
    }
    return Error{"no Liberation Sans font found (tried " + tried + "); " + kFontRemedy};
}

// Defined here, where FreeType is a complete type that its unique_ptr can delete.
TextRenderer::~TextRenderer() = default;

// The descender is negative below the baseline, so subtracting it adds its depth. With ascender
// 900, descender -300 and 1000 units per em, a line of 24 gives 24 * 1000 / 1200 = 20 pixels per
// em.
int32_t TextRenderer::PixelsPerEm(int32_t lineHeight) const {
    const FT_Face face = freetype_->face;
    const double unitsPerLine = face->ascender - face->descender;
    return std::max(1, static_cast<int32_t>(std::lround(lineHeight * face->units_per_EM / unitsPerLine)));
}

TextRenderer::LineSize& TextRenderer::SizeFor(int32_t lineHeight) {
    LineSize& size = sizes_[lineHeight];
    // A zero height marks an entry that the lookup has just created.
    if (size.lineHeight == 0) {
        const FT_Face face = freetype_->face;
        const int32_t pixelsPerEm = PixelsPerEm(lineHeight);
        size.lineHeight = lineHeight;
        size.ascent = static_cast<int32_t>(std::lround(static_cast<double>(face->ascender) * pixelsPerEm /
                                                       face->units_per_EM));
    }
    return size;
}

// The cache does not record pixelsPerEm, so it must be the value belonging to this size's line
// height. Characters beyond the table share the slot of '?'. A glyph that fails to load stays
// cached as an empty one and is not tried again.
const TextRenderer::Glyph& TextRenderer::GlyphFor(LineSize& size, int32_t pixelsPerEm, unsigned char character) {
    const size_t slot = character < size.glyphs.size() ? character : '?';
    std::unique_ptr<Glyph>& glyph = size.glyphs[slot];
    if (glyph != nullptr) return *glyph;
    glyph = std::make_unique<Glyph>();
    const FT_Face face = freetype_->face;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0 ||
        FT_Load_Char(face, static_cast<FT_ULong>(slot), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return *glyph;  // a character the font cannot draw takes no room
    }
    const FT_GlyphSlot loaded = face->glyph;
    const FT_Bitmap& bitmap = loaded->bitmap;
    glyph->left = loaded->bitmap_left;
    glyph->top = loaded->bitmap_top;
    // FreeType gives the advance in 1/64 pixel; adding 32 rounds to the nearest: 700 becomes 732
    // >> 6 = 11.
    glyph->advance = static_cast<int32_t>((loaded->advance.x + 32) >> 6);
    glyph->width = static_cast<int32_t>(bitmap.width);
    glyph->height = static_cast<int32_t>(bitmap.rows);
    glyph->cover.resize(static_cast<size_t>(glyph->width) * glyph->height);
    // The next load reuses FreeType's glyph slot, so the cover is copied out, row by row because
    // the pitch may differ from the width.
    for (int32_t y = 0; y < glyph->height; ++y) {
        std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, glyph->width,
                    glyph->cover.begin() + static_cast<ptrdiff_t>(y) * glyph->width);
    }
    return *glyph;
}

// The sum of whole-pixel advances, one per byte, without kerning.
int32_t TextRenderer::Width(const std::string& text, int32_t lineHeight) {
    LineSize& size = SizeFor(lineHeight);
    const int32_t pixelsPerEm = PixelsPerEm(lineHeight);
    int32_t width = 0;
    for (unsigned char c : FirstLine(text)) width += GlyphFor(size, pixelsPerEm, c).advance;
    return width;
}

void TextRenderer::Draw(Canvas& canvas, const PixelRect& box, const PixelRect& clipTo, const std::string& text,
                        const TextStyle& style) {
    const PixelRect clip = Intersect(Intersect(box, clipTo), canvas.bounds());
    // The background is filled even when there is no text, so an emptied text wipes the old one.
    canvas.Fill(clip, style.back);
    if (clip.empty() || text.empty()) return;
    LineSize& size = SizeFor(box.height);
    const int32_t pixelsPerEm = PixelsPerEm(box.height);
    const std::string_view line = FirstLine(text);
    const int32_t width = Width(text, box.height);

    // Layout follows the box and the clip only limits painting: a text 120 wide centred in a box
    // of 100 starts 10 pixels left of it and loses both ends.
    int32_t penX = box.x + (style.centreHorizontally ? (box.width - width) / 2 : 0);
    const int32_t baseline = box.y + (style.centreVertically ? (box.height - size.lineHeight) / 2 : 0) + size.ascent;
    for (unsigned char c : line) {
        const Glyph& glyph = GlyphFor(size, pixelsPerEm, c);
        // The glyph's top is measured upwards from the baseline, hence the subtraction.
        const PixelRect placed{penX + glyph.left, baseline - glyph.top, glyph.width, glyph.height};
        const PixelRect visible = Intersect(placed, clip);
        for (int32_t y = visible.y; y < visible.bottom(); ++y) {
            const uint8_t* cover = &glyph.cover[static_cast<size_t>(y - placed.y) * glyph.width];
            Rgba* pixel = canvas.row(y);
            for (int32_t x = visible.x; x < visible.right(); ++x) {
                const uint8_t amount = cover[x - placed.x];
                if (amount != 0) pixel[x] = Blend(pixel[x], style.fore, amount);
            }
        }
        // The pen moves on even past a glyph that was clipped away, so the visible ones keep their
        // places.
        penX += glyph.advance;
    }
}

}  // namespace bench

/*
 * Loads the font files through FreeType into a table indexed by Typeface, and sets a face from it
 * on a cairo context. LoadFonts has to succeed before UseFont is called, since the table holds
 * null pointers until then.
 */
#include "tools/bitmapgen/Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>

namespace bitmapgen {

namespace {

struct FaceFile {
    Typeface face;
    const char* file;
};
// The length of this list is also the length of the table, so every Typeface value needs its row
// here or its index falls outside.
constexpr FaceFile kFaceFiles[] = {
    {Typeface::kSans, "LiberationSans-Regular.ttf"},
    {Typeface::kSansBold, "LiberationSans-Bold.ttf"},
    {Typeface::kMonoBold, "LiberationMono-Bold.ttf"},
};

FT_Library library = nullptr;
std::array<cairo_font_face_t*, std::size(kFaceFiles)> faces{};

}  // namespace

Status LoadFonts(const std::string& directory) {
    // The library is kept between calls, so a second load does not start FreeType again.
    if (library == nullptr && FT_Init_FreeType(&library) != 0) return Error{"FreeType does not start"};
    for (const FaceFile& entry : kFaceFiles) {
        const std::string path = directory + "/" + entry.file;
        FT_Face ftFace = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &ftFace) != 0) return Error{"cannot load the font " + path};
        // The faces live as long as the program; cairo holds them from here on.
        faces[static_cast<size_t>(entry.face)] = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    }
    return Ok();
}

void UseFont(cairo_t* cr, Typeface face, double pixelSize) {
    cairo_set_font_face(cr, faces[static_cast<size_t>(face)]);
    cairo_set_font_size(cr, pixelSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Glyph advances stay fractional instead of being rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    // The context has taken its own copy of the options.
    cairo_font_options_destroy(options);
}

}  // namespace bitmapgen

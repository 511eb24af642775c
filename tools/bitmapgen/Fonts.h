#pragma once
// The lettering of the pictures: Liberation Sans and Mono (metric twins of the
// faces real panels use), loaded from their files through FreeType so every
// machine draws the same glyphs whatever its font configuration.
#include <cairo.h>

#include <string>

#include "base/Result.h"

namespace bitmapgen {

enum class Typeface { kSans, kSansBold, kMonoBold };

// Loads every typeface from `directory` (the fonts-liberation2 files).
Status LoadFonts(const std::string& directory);

// Selects a loaded typeface at `pixelSize`, anti-aliased in grey, with slight
// hinting so small capitals stay crisp at 1:1.
void UseFont(cairo_t* cr, Typeface face, double pixelSize);

}  // namespace bitmapgen

/*
 * Carries each plan from painting to disk: paint a fresh canvas, finish it for its role, reduce it
 * to a palette, check the result, then write the BMP and, if a preview folder is given, a PNG. The
 * first failure ends the run, and files written before it stay in place. Checks come after the
 * reduction because that step can change colours.
 */
#include "tools/bitmapgen/BitmapOutput.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "tools/bitmapgen/BmpFile.h"

namespace bitmapgen {

using host::IndexedBitmap;
using host::Rgb;

namespace {

// A background is opaque with pure black allowed, a picture is drawn on the
// pure black key, a texture is opaque above its floor, a mask is exactly
// (1, 1, 1) and pure black.
TrueColourPicture Finished(const CairoCanvas& canvas, bitmaps::BitmapRole role) {
    switch (role) {
        case bitmaps::BitmapRole::kBackground: return canvas.Opaque();
        case bitmaps::BitmapRole::kPicture: return canvas.Keyed();
        case bitmaps::BitmapRole::kMask: return canvas.Mask();
        case bitmaps::BitmapRole::kTexture: {
            TrueColourPicture picture = canvas.Opaque();
            for (Rgb& p : picture.pixels) {
                // Each channel is raised on its own, so a colour dark in one channel shifts
                // slightly in hue. This has to happen before Quantize, so that the palette is
                // built from the raised colours.
                p = Rgb{std::max(p.r, kTextureFloor), std::max(p.g, kTextureFloor), std::max(p.b, kTextureFloor)};
            }
            return picture;
        }
    }
    return canvas.Opaque();
}

// What each role promises, checked on the bytes that will be written.
Status CheckColours(const IndexedBitmap& bitmap, bitmaps::BitmapRole role) {
    size_t open = 0, black = 0;
    for (uint8_t index : bitmap.pixels) {
        const Rgb colour = bitmap.palette[index];
        if (colour == kKeyBlack) {
            ++black;
            // Palette entry 0 is reserved for pure black. Black under another index means that a
            // colour meant to be visible has collapsed into the key.
            if (index != 0) return Error{"a pixel became pure black"};
        } else if (colour == kMaskOpen) {
            ++open;
        }
        if (role == bitmaps::BitmapRole::kTexture && std::min({colour.r, colour.g, colour.b}) < kTextureFloor) {
            return Error{"a texture pixel is darker than its floor"};
        }
    }
    // A mask without a single open pixel is refused as well, since it would hide its picture
    // entirely.
    if (role == bitmaps::BitmapRole::kMask && (open + black != bitmap.pixels.size() || open == 0)) {
        return Error{"a mask holds colours other than (1, 1, 1) and pure black"};
    }
    return Ok();
}

// The written bitmap as a cairo surface, for its preview.
cairo_surface_t* SurfaceOf(const IndexedBitmap& bitmap) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height);
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards.
    // The caller owns the returned surface and must destroy it.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < bitmap.height; ++y) {
        // Rows are found through the stride, which is in bytes and may exceed four times the
        // width.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const Rgb c = bitmap.ColourAt(x, y);
            row[x] = 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

Status WriteBitmaps(const std::vector<BitmapPlan>& plans, const std::string& gaugeFolder, const std::string& previewFolder) {
    namespace fs = std::filesystem;
    for (const BitmapPlan& plan : plans) {
        CairoCanvas canvas(plan.size.width, plan.size.height);
        plan.paint(canvas);
        Result<IndexedBitmap> bitmap = Quantize(Finished(canvas, plan.role));
        if (!bitmap) return Error{plan.file + ": " + bitmap.message()};
        if (Status rule = CheckColours(*bitmap, plan.role); !rule) return Error{plan.file + ": " + rule.message()};

        const fs::path target = fs::path(gaugeFolder) / plan.file;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (Status written = WriteBmpFile(*bitmap, target.string()); !written) return written;
        if (!previewFolder.empty()) {
            std::string name = plan.file;
            // Folding the folder into the name keeps the skins apart in one preview folder:
            // blue/face.bmp becomes blue_face.png.
            std::replace(name.begin(), name.end(), '/', '_');
            const fs::path png = fs::path(previewFolder) / (fs::path(name).replace_extension(".png"));
            fs::create_directories(png.parent_path(), error);
            cairo_surface_t* surface = SurfaceOf(*bitmap);
            const cairo_status_t status = cairo_surface_write_to_png(surface, png.string().c_str());
            // The surface is released before the status is examined, so the error return does not
            // leak it.
            cairo_surface_destroy(surface);
            if (status != CAIRO_STATUS_SUCCESS) return Error{"cannot write " + png.string()};
        }
    }
    return Ok();
}

}  // namespace bitmapgen

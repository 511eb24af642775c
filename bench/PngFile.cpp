/*
 * Moves canvases to and from PNG with libpng's simplified API, packing pixels to RGB for writing
 * and decoding straight into the canvas as RGBA.
 */
#include "bench/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
struct FileCloser {
    // unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

Status WritePng(const std::string& path, const Canvas& canvas) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return Error{path + ": cannot write (" + std::strerror(errno) + ")"};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGB;
    // Three bytes a pixel without row padding, as the row stride of 0 tells libpng: pixel 2 fills
    // bytes 6 to 8.
    std::vector<uint8_t> rgb(static_cast<size_t>(canvas.width()) * canvas.height() * 3);
    for (size_t i = 0; i < canvas.pixels().size(); ++i) {
        rgb[3 * i] = canvas.pixels()[i].r;
        rgb[3 * i + 1] = canvas.pixels()[i].g;
        rgb[3 * i + 2] = canvas.pixels()[i].b;
    }
    if (png_image_write_to_stdio(&image, file.get(), 0, rgb.data(), 0, nullptr) == 0) {
        return Error{path + ": " + image.message};
    }
    // The closer drops fclose's result, so buffered bytes are flushed here, where a failure can
    // still be returned.
    if (std::fflush(file.get()) != 0) return Error{path + ": cannot write (" + std::strerror(errno) + ")"};
    return Ok();
}

Result<Canvas> ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return Error{path + ": " + image.message};
    image.format = PNG_FORMAT_RGBA;
    Canvas canvas(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
    if (png_image_finish_read(&image, nullptr, canvas.row(0), 0, nullptr) == 0) {
        return Error{path + ": " + image.message};
    }
    return canvas;
}

#include "bench/output/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace bench {

namespace {
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

namespace {

// libpng reports errors by longjmp; this function keeps no C++ object alive
// across it. Returns the error text, or null when the picture was written.
const char* WriteRows(FILE* file, png_uint_32 width, png_uint_32 height, png_bytep* rows, PngCompression compression) {
    static thread_local char message[256];
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, message,
        [](png_structp failing, png_const_charp text) {
            std::snprintf(static_cast<char*>(png_get_error_ptr(failing)), sizeof message, "%s", text);
            png_longjmp(failing, 1);
        },
        nullptr);
    if (png == nullptr) return "out of memory";
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return info == nullptr ? "out of memory" : message;
    }
    png_init_io(png, file);
    if (compression == PngCompression::Fast) {
        // Measured on panel frames: unfiltered rows at level 1 come out both
        // smaller and sooner than any filter, the noisy panel texture leaving
        // a filter nothing to predict.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    } else {
        png_set_compression_level(png, 9);
    }
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Every pixel is opaque: the rows' alpha bytes are left out of the file.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return nullptr;
}

}  // namespace

Status WritePng(const std::string& path, const Canvas& canvas, PngCompression compression) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return Error{path + ": cannot write (" + std::strerror(errno) + ")"};
    std::vector<png_bytep> rows(static_cast<size_t>(canvas.height()));
    for (int32_t y = 0; y < canvas.height(); ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(reinterpret_cast<const uint8_t*>(canvas.row(y)));
    }
    if (const char* failure = WriteRows(file.get(), static_cast<png_uint_32>(canvas.width()),
                                        static_cast<png_uint_32>(canvas.height()), rows.data(), compression)) {
        return Error{path + ": " + failure};
    }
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

}  // namespace bench

#pragma once
// PNG pictures of canvases (libpng), written and read back.
#include <string>

#include "base/Result.h"
#include "bench/render/Canvas.h"

namespace bench {

enum class PngCompression {
    Small,  // for pictures that are kept: goldens, README pictures
    Fast,   // for what a run writes: frames, contact sheets
};

// Writes the canvas as an 8-bit RGB PNG.
Status WritePng(const std::string& path, const Canvas& canvas, PngCompression compression = PngCompression::Small);
// Reads any PNG that libpng understands into an opaque canvas.
Result<Canvas> ReadPng(const std::string& path);

}  // namespace bench

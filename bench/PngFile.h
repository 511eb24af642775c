#pragma once
// PNG pictures of canvases (libpng), written and read back.
#include <string>

#include "bench/Canvas.h"
#include "host/Result.h"

// Writes the canvas as an 8-bit RGB PNG.
Status WritePng(const std::string& path, const Canvas& canvas);
// Reads any PNG that libpng understands into an opaque canvas.
Result<Canvas> ReadPng(const std::string& path);

#pragma once
// Background bitmaps for panel folders made in tests: a picture written as a
// paint program saves a 24-bit BMP (rows bottom-up, blue green red, each row
// padded to four bytes).
#include <filesystem>

#include "base/Result.h"
#include "bench/render/Canvas.h"

Status WriteBmp24(const std::filesystem::path& path, const bench::Canvas& picture);

#pragma once
// An animated GIF (giflib) of canvases that share one size. Each frame stores
// only the rectangle that changed since the one before, with a colour table
// of its own; a frame that changes nothing lengthens the one before.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Result.h"
#include "bench/render/Canvas.h"

namespace bench {

class GifWriter {
public:
    static Result<std::unique_ptr<GifWriter>> Create(const std::string& path, int32_t width, int32_t height);
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Adds a frame shown for `delayCentiseconds`.
    Status Add(const Canvas& frame, uint32_t delayCentiseconds);
    // Writes the last frame and closes the file.
    Status Finish();

private:
    GifWriter() = default;
    Status Write(const Canvas& frame, uint32_t delayCentiseconds);

    struct File;
    std::unique_ptr<File> file_;
    std::string path_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::optional<Canvas> written_;  // the picture the viewer shows so far
    std::optional<Canvas> pending_;  // waits for its delay to be known
    uint32_t pendingDelay_ = 0;
};

}  // namespace bench

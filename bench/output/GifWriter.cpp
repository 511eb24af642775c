/*
 * Encodes canvases as a looping GIF through giflib. Create opens the file and writes the header;
 * Add holds each new picture back in pending_ until a different one arrives, since only then is
 * its delay known; Write encodes the held picture as the rectangle that differs from written_.
 * Finish must come last, because it writes the picture still held and closes the file.
 */
#include "bench/output/GifWriter.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace bench {

namespace {

constexpr int kColours = 256;

std::string GifError(const std::string& path, int code) {
    // giflib returns null for a code it has no text for, so the number is shown instead.
    const char* text = GifErrorString(code);
    return path + ": " + (text != nullptr ? text : "GIF error " + std::to_string(code));
}

// The smallest rectangle holding every pixel that differs.
PixelRect ChangedArea(const Canvas& before, const Canvas& after) {
    // The bounds start inside out, so the first differing pixel sets all four, and right stays at
    // -1 when nothing differs. Both canvases must share one size, which Add checks before a frame
    // gets this far.
    int32_t left = after.width(), top = after.height(), right = -1, bottom = -1;
    for (int32_t y = 0; y < after.height(); ++y) {
        const Rgba* a = before.row(y);
        const Rgba* b = after.row(y);
        for (int32_t x = 0; x < after.width(); ++x) {
            if (a[x] != b[x]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) return PixelRect{0, 0, 0, 0};
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

struct GifWriter::File {
    GifFileType* gif = nullptr;
    // Closes the file when Create fails midway or the writer is dropped without Finish; Finish
    // clears gif, so it is not closed twice.
    ~File() {
        if (gif != nullptr) EGifCloseFile(gif, nullptr);
    }
};

Result<std::unique_ptr<GifWriter>> GifWriter::Create(const std::string& path, int32_t width, int32_t height) {
    std::unique_ptr<GifWriter> writer(new GifWriter);
    writer->file_ = std::make_unique<File>();
    writer->path_ = path;
    writer->width_ = width;
    writer->height_ = height;
    // Opened here rather than by giflib, which would make the file private to its owner.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) return Error{path + ": cannot write (" + std::strerror(errno) + ")"};
    int error = 0;
    writer->file_->gif = EGifOpenFileHandle(descriptor, &error);
    if (writer->file_->gif == nullptr) {
        // No gif object has taken over the descriptor yet, so it is closed by hand. Later failures
        // leave that to File's destructor.
        close(descriptor);
        return Error{GifError(path, error)};
    }
    GifFileType* gif = writer->file_->gif;
    // Has to precede the screen descriptor, which writes the version stamp; the loop and delay
    // extensions belong to GIF89.
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_ERROR) return Error{GifError(path, gif->Error)};
    // Loop for ever.
    const unsigned char netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The last two bytes are the repeat count, where zero means no end.
    const unsigned char loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof netscape, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR) {
        return Error{GifError(path, gif->Error)};
    }
    return writer;
}

GifWriter::~GifWriter() = default;

Status GifWriter::Add(const Canvas& frame, uint32_t delayCentiseconds) {
    if (frame.width() != width_ || frame.height() != height_) return Error{path_ + ": a frame of another size"};
    // Two equal pictures of 10 centiseconds each become one frame of 20, and nothing is written
    // yet.
    if (pending_ && pending_->pixels() == frame.pixels()) {
        pendingDelay_ += delayCentiseconds;
        return Ok();
    }
    if (pending_) {
        if (Status written = Write(*pending_, pendingDelay_); !written) return written;
    }
    pending_ = frame;
    pendingDelay_ = delayCentiseconds;
    return Ok();
}

Status GifWriter::Write(const Canvas& frame, uint32_t delayCentiseconds) {
    GifFileType* gif = file_->gif;
    // The first frame has nothing to build on and is stored whole.
    PixelRect area = written_ ? ChangedArea(*written_, frame) : frame.bounds();
    if (area.empty()) area = PixelRect{0, 0, 1, 1};  // a frame must hold a pixel

    const size_t pixels = static_cast<size_t>(area.width) * area.height;
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    for (int32_t y = 0; y < area.height; ++y) {
        const Rgba* in = frame.row(area.y + y) + area.x;
        for (int32_t x = 0; x < area.width; ++x) {
            const size_t at = static_cast<size_t>(y) * area.width + x;
            red[at] = in[x].r, green[at] = in[x].g, blue[at] = in[x].b;
        }
    }
    // Goes in as the most colours allowed and comes back as the number used. The table keeps its
    // 256 entries regardless, because GifMakeMapObject accepts only powers of two.
    int colours = kColours;
    std::vector<GifColorType> table(kColours);
    if (GifQuantizeBuffer(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), &colours, red.data(),
                          green.data(), blue.data(), indices.data(), table.data()) == GIF_ERROR) {
        return Error{path_ + ": cannot reduce a frame to 256 colours"};
    }
    ColorMapObject* map = GifMakeMapObject(kColours, table.data());
    if (map == nullptr) return Error{path_ + ": out of memory"};

    // Graphics control: keep what lies outside this frame's rectangle.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    // The format holds the delay in 16 bits, so 70000 is cut to 65535.
    control.DelayTime = static_cast<int>(std::min<uint32_t>(delayCentiseconds, 65535));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so the order matters, and a failure
    // of the first call skips the second.
    const bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_ERROR &&
                    EGifPutImageDesc(gif, area.x, area.y, area.width, area.height, false, map) != GIF_ERROR;
    // giflib keeps its own copy of the colours for the image, so the map is freed here whether or
    // not the calls succeeded.
    GifFreeMapObject(map);
    if (!ok) return Error{GifError(path_, gif->Error)};
    for (int32_t y = 0; y < area.height; ++y) {
        if (EGifPutLine(gif, &indices[static_cast<size_t>(y) * area.width], area.width) == GIF_ERROR) {
            return Error{GifError(path_, gif->Error)};
        }
    }
    // Set only once every row is out, so the next rectangle is measured against what the file
    // really shows.
    written_ = frame;
    return Ok();
}

Status GifWriter::Finish() {
    if (pending_) {
        if (Status written = Write(*pending_, pendingDelay_); !written) return written;
        pending_.reset();
    }
    int error = 0;
    const int closed = EGifCloseFile(file_->gif, &error);
    // Cleared before the result is checked, so that File's destructor leaves it alone even when
    // closing failed.
    file_->gif = nullptr;
    if (closed == GIF_ERROR) return Error{GifError(path_, error)};
    return Ok();
}

}  // namespace bench

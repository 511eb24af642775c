/*
 * Builds each PNG by hand around a zlib stream whose compressed pieces outlive the call. Write
 * compares the frame with previous_ strip by strip, sends the changed strips through Compress, and
 * joins the strips' checksums into one for the whole picture. Only when every strip is ready does
 * it open the file and put out the signature, IHDR, a single IDAT and IEND. previous_ and strips_
 * must describe the same pixels at all times, so they are updated together.
 */
#include "bench/output/PngSequence.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bench {

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

std::array<uint8_t, 4> BigEndian(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

// Writes a chunk's pieces with their CRC; the caller gives their total length.
class ChunkWriter {
public:
    // The length goes straight to the file because a PNG chunk's CRC leaves it out, while the type
    // goes through Add because the CRC covers it. The length is on disk before any data, so the
    // counts given to Add later must sum to exactly that.
    ChunkWriter(FILE* file, const char (&type)[5], uint32_t length) : file_(file) {
        const std::array<uint8_t, 4> size = BigEndian(length);
        ok_ = std::fwrite(size.data(), 1, size.size(), file_) == size.size();
        Add(type, 4);
    }
    void Add(const void* bytes, size_t count) {
        // An empty vector's data() may be null, and crc32 answers a null buffer with its starting
        // value, which would lose the CRC so far.
        if (count == 0) return;
        crc_ = crc32(crc_, static_cast<const Bytef*>(bytes), static_cast<uInt>(count));
        // After one failed write the later ones are skipped, and Finish reports the failure.
        ok_ = ok_ && std::fwrite(bytes, 1, count, file_) == count;
    }
    bool Finish() {
        const std::array<uint8_t, 4> crc = BigEndian(static_cast<uint32_t>(crc_));
        return ok_ && std::fwrite(crc.data(), 1, crc.size(), file_) == crc.size();
    }

private:
    FILE* file_;
    uLong crc_ = crc32(0, nullptr, 0);
    bool ok_ = true;
};

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A zlib stream with a 32 KiB window and the fastest level's flag.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};
// The last deflate block: empty, fixed codes, final.
constexpr uint8_t kFinalBlock[2] = {0x03, 0x00};

}  // namespace

// Owns the zlib state; ready records whether deflateInit2 succeeded, so deflateEnd runs only on a
// stream that was set up.
struct PngSequence::Deflater {
    z_stream stream{};
    bool ready = false;
    ~Deflater() {
        if (ready) deflateEnd(&stream);
    }
};

PngSequence::PngSequence() : deflater_(std::make_unique<Deflater>()) {
    // Raw deflate (no zlib wrapper of its own) at level 1, which measured
    // best on panel frames.
    deflater_->ready = deflateInit2(&deflater_->stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

// Defined here because deleting through the unique_ptr needs Deflater as a complete type, which
// the header only declares.
PngSequence::~PngSequence() = default;

// Fills strip with the compressed form of the given rows, using raw_ as scratch space. A frame 100
// pixels wide makes rows of 301 bytes, so 16 rows give 4816 raw bytes.
Status PngSequence::Compress(const Canvas& frame, int32_t firstRow, int32_t rows, Strip& strip) {
    // Rows without a filter (type 0), the alpha bytes left out.
    const size_t rowBytes = 1 + static_cast<size_t>(frame.width()) * 3;
    // zlib takes these lengths as uInt, so a larger strip would be cut by the casts below.
    if (rowBytes * static_cast<size_t>(rows) > UINT32_MAX) return Error{"a frame too wide"};
    raw_.resize(rowBytes * static_cast<size_t>(rows));
    uint8_t* out = raw_.data();
    for (int32_t y = firstRow; y < firstRow + rows; ++y) {
        *out++ = 0;
        const Rgba* in = frame.row(y);
        for (int32_t x = 0; x < frame.width(); ++x, out += 3) out[0] = in[x].r, out[1] = in[x].g, out[2] = in[x].b;
    }
    strip.rawBytes = raw_.size();
    strip.adler = static_cast<uint32_t>(adler32(adler32(0, nullptr, 0), raw_.data(), static_cast<uInt>(raw_.size())));

    z_stream& stream = deflater_->stream;
    // The reset empties the dictionary, so no segment refers back to the strip above it. That is
    // what lets a strip's old bytes be used again after its neighbours have changed.
    if (!deflater_->ready || deflateReset(&stream) != Z_OK) return Error{"cannot start the compression"};
    stream.next_in = raw_.data();
    stream.avail_in = static_cast<uInt>(raw_.size());
    // The extra 16 bytes leave room for the flush marker; should the estimate still be too small,
    // the loop below enlarges the buffer.
    strip.deflated.resize(deflateBound(&stream, static_cast<uLong>(raw_.size())) + 16);
    size_t produced = 0;
    for (;;) {
        stream.next_out = strip.deflated.data() + produced;
        stream.avail_out = static_cast<uInt>(strip.deflated.size() - produced);
        // A sync flush ends the segment on a byte boundary without ending the stream.
        if (deflate(&stream, Z_SYNC_FLUSH) != Z_OK) return Error{"cannot compress a frame"};
        produced = strip.deflated.size() - stream.avail_out;
        // Space left over means deflate has put out all it had. A full buffer may mean more is
        // waiting, so it is doubled and writing goes on at produced.
        if (stream.avail_out != 0) break;
        strip.deflated.resize(strip.deflated.size() * 2);
    }
    strip.deflated.resize(produced);
    return Ok();
}

Status PngSequence::Write(const std::string& path, const Canvas& frame) {
    const int32_t width = frame.width(), height = frame.height();
    if (width <= 0 || height <= 0) return Error{path + ": a frame without pixels"};
    const bool sameSize = previous_.width() == width && previous_.height() == height;
    if (!sameSize) {
        previous_ = Canvas(width, height);
        // The division rounds up: a height of 40 gives three strips, the last with 8 rows.
        strips_.assign(static_cast<size_t>((height + kStripRows - 1) / kStripRows), Strip{});
    }
    compressedStrips_ = 0;
    uint32_t adler = static_cast<uint32_t>(adler32(0, nullptr, 0));
    size_t deflatedBytes = 0;
    for (size_t i = 0; i < strips_.size(); ++i) {
        const int32_t firstRow = static_cast<int32_t>(i) * kStripRows;
        const int32_t rows = std::min(kStripRows, height - firstRow);
        const size_t pixelBytes = static_cast<size_t>(rows) * width * sizeof(Rgba);
        Strip& strip = strips_[i];
        // After a change of size the strips are still empty, so they are compressed whatever the
        // new previous_ holds. The comparison takes the strip as one run of memory and includes
        // alpha, so a change in alpha alone compresses the strip again.
        if (!sameSize || std::memcmp(frame.row(firstRow), previous_.row(firstRow), pixelBytes) != 0) {
            if (Status compressed = Compress(frame, firstRow, rows, strip); !compressed) {
                // Back to the state before the first frame, so that the next call takes the path
                // for a new size and compresses every strip.
                previous_ = Canvas();  // the strips no longer match it
                return Error{path + ": " + compressed.message()};
            }
            std::memcpy(previous_.row(firstRow), frame.row(firstRow), pixelBytes);
            ++compressedStrips_;
        }
        // Combining needs the strips from top to bottom and the uncompressed length of the one
        // appended; it gives the checksum of all rows without reading them again.
        adler = static_cast<uint32_t>(adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawBytes)));
        deflatedBytes += strip.deflated.size();
    }

    const size_t idatBytes = sizeof kZlibHeader + deflatedBytes + sizeof kFinalBlock + sizeof adler;
    // Checked before the file is opened, since opening it for writing would empty a file already
    // at that path.
    if (idatBytes > 0x7FFFFFFFu) return Error{path + ": a frame too large for one PNG chunk"};

    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return Error{path + ": cannot write (" + std::strerror(errno) + ")"};
    bool ok = std::fwrite(kSignature, 1, sizeof kSignature, file.get()) == sizeof kSignature;

    ChunkWriter header(file.get(), "IHDR", 13);
    const std::array<uint8_t, 4> w = BigEndian(static_cast<uint32_t>(width)), h = BigEndian(static_cast<uint32_t>(height));
    const uint8_t format[5] = {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, not interlaced
    header.Add(w.data(), w.size());
    header.Add(h.data(), h.size());
    header.Add(format, sizeof format);
    ok = header.Finish() && ok;

    const std::array<uint8_t, 4> checksum = BigEndian(adler);
    // The pieces added here must match idatBytes: 2 bytes of header, the segments, 2 bytes of
    // final block and 4 of checksum.
    ChunkWriter data(file.get(), "IDAT", static_cast<uint32_t>(idatBytes));
    data.Add(kZlibHeader, sizeof kZlibHeader);
    for (const Strip& strip : strips_) data.Add(strip.deflated.data(), strip.deflated.size());
    data.Add(kFinalBlock, sizeof kFinalBlock);
    data.Add(checksum.data(), checksum.size());
    ok = data.Finish() && ok;

    ok = ChunkWriter(file.get(), "IEND", 0).Finish() && ok;
    // Buffered bytes may fail only when they reach the system, and FileCloser drops the result of
    // fclose, so the flush is where such a failure is noticed.
    if (!ok || std::fflush(file.get()) != 0) return Error{path + ": cannot write (" + std::strerror(errno) + ")"};
    return Ok();
}

}  // namespace bench

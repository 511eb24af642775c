/*
 * Decodes a BMP held in memory, or read whole from a file, into a canvas. The header step runs
 * first: it checks sizes, format, masks and colour table against the byte count and fills a
 * Header, and the two pixel readers then rely on those checks without repeating them. One reader
 * takes uncompressed and masked rows, the other 8-bit run-length data; both turn the stored row
 * order into top row first. Failures come back as Error values, to which the file reader adds the
 * path.
 */
#include "bench/render/BmpImage.h"

#include <array>
#include <fstream>
#include <vector>

#include "base/LittleEndian.h"

namespace bench {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kMasksInHeaderBytes = 52;  // a header this large holds the red, green and blue masks
constexpr uint32_t kAlphaInHeaderBytes = 56;  // and this large the alpha mask too

enum Compression : uint32_t { kUncompressed = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3 };

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kSkipped{0, 0, 0, 0};

// One colour channel of a 16- or 32-bit pixel, as a mask of contiguous bits.
class Channel {
public:
    // False when the mask's bits are not contiguous.
    bool Set(uint32_t mask) {
        // Finds the lowest set bit and the length of the run above it, then checks that nothing is
        // set beyond the run: 0x7C00 gives shift 10 and 5 bits and passes, while 0x5 gives 1 bit
        // at shift 0 and fails, as 0x5 is not 1.
        mask_ = mask;
        shift_ = 0;
        bits_ = 0;
        // A zero mask means the channel is absent; the search below needs at least one set bit to
        // stop at.
        if (mask == 0) return true;
        while (((mask >> shift_) & 1u) == 0) ++shift_;
        while (shift_ + bits_ < 32 && ((mask >> (shift_ + bits_)) & 1u) != 0) ++bits_;
        return (mask >> shift_) == (bits_ == 32 ? UINT32_MAX : (1u << bits_) - 1);
    }
    bool empty() const { return bits_ == 0; }
    // The channel of `pixel` stretched to 0..255.
    uint8_t Of(uint32_t pixel) const {
        if (bits_ == 0) return 0;
        const uint32_t value = (pixel & mask_) >> shift_;
        // Wide channels keep their top 8 bits; a 10-bit 1023 becomes 255.
        if (bits_ >= 8) return static_cast<uint8_t>(value >> (bits_ - 8));
        const uint32_t largest = (1u << bits_) - 1;
        // Adding half the divisor rounds to nearest: 16 in 5 bits gives (4080 + 15) / 31 = 132,
        // and the largest value, 31, gives exactly 255.
        return static_cast<uint8_t>((value * 255 + largest / 2) / largest);
    }

private:
    uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
};

struct Header {
    int32_t width;
    int32_t height;
    bool topDown;
    uint16_t bitsPerPixel;
    uint32_t compression;
    size_t pixelOffset;
    // Full size for any depth, so an 8-bit index is in range even when the file's table is
    // shorter.
    std::array<Rgba, 256> palette;
    Channel red, green, blue, alpha;
};

std::string Text(int64_t number) { return std::to_string(number); }

// The headers, the colour table and the masks, every size checked against
// the bytes there are.
Result<Header> ReadHeader(const uint8_t* data, size_t bytes) {
    // The 4 extra bytes are the next header's own size, read below before the rest of that header
    // is known to be there.
    if (data == nullptr || bytes < kFileHeaderBytes + 4) return Error{"shorter than a BMP file's headers"};
    if (data[0] != 'B' || data[1] != 'M') return Error{"not a BMP file (it does not start with 'BM')"};
    Header header{};
    header.pixelOffset = base::ReadU32(data + 10);
    const uint32_t headerBytes = base::ReadU32(data + kFileHeaderBytes);
    if (headerBytes != kCoreHeaderBytes && headerBytes < kInfoHeaderBytes) {
        return Error{"its header size " + Text(headerBytes) + " is none of a BMP file's"};
    }
    // Subtracting on the right avoids the overflow that adding to a huge headerBytes could cause.
    // From here on the first 12 or 40 bytes of the header can be read.
    if (headerBytes > bytes - kFileHeaderBytes) return Error{"the file ends inside its " + Text(headerBytes) + "-byte header"};
    const uint8_t* info = data + kFileHeaderBytes;
    const bool core = headerBytes == kCoreHeaderBytes;
    int64_t height = 0;
    uint16_t planes = 0;
    uint32_t coloursUsed = 0;
    if (core) {
        header.width = base::ReadU16(info + 4);
        height = base::ReadU16(info + 6);
        planes = base::ReadU16(info + 8);
        header.bitsPerPixel = base::ReadU16(info + 10);
        header.compression = kUncompressed;
    } else {
        header.width = static_cast<int32_t>(base::ReadU32(info + 4));
        height = static_cast<int32_t>(base::ReadU32(info + 8));  // negative: the rows run top-down
        planes = base::ReadU16(info + 12);
        header.bitsPerPixel = base::ReadU16(info + 14);
        header.compression = base::ReadU32(info + 16);
        coloursUsed = base::ReadU32(info + 32);
    }
    header.topDown = height < 0;
    if (height < 0) height = -height;  // in 64 bits: the most negative height cannot overflow
    if (planes != 1) return Error{"it has " + Text(planes) + " planes, not 1"};
    // The product is taken in 64 bits. 16384 x 1024 just fits the pixel limit, while 16384 x 16384
    // passes the side limit but not this one.
    if (header.width <= 0 || height == 0 || header.width > kLargestBmpSide || height > kLargestBmpSide ||
        int64_t{header.width} * height > kLargestBmpPixels) {
        return Error{"its size " + Text(header.width) + " x " + Text(height) + " is none the bench draws (1 to " +
                     Text(kLargestBmpSide) + " a side, " + Text(kLargestBmpPixels) + " pixels at most)"};
    }
    header.height = static_cast<int32_t>(height);

    const uint16_t bits = header.bitsPerPixel;
    const std::string format = Text(bits) + " bits per pixel";
    switch (header.compression) {
        case kUncompressed:
            if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                return Error{"it has " + format + ", none of 1, 4, 8, 16, 24 or 32"};
            }
            break;
        case kRunLength8:
            if (bits != 8) return Error{"it is run-length encoded for 8 bits per pixel but has " + format};
            if (header.topDown) return Error{"it is run-length encoded with its rows top-down, which BMP files cannot be"};
            break;
        case kBitFields:
            if (bits != 16 && bits != 32) return Error{"it gives colour masks with " + format + ", not 16 or 32"};
            break;
        case kRunLength4:
            return Error{"it is run-length encoded with 4 bits per pixel, which the bench does not read; save it uncompressed"};
        default:
            return Error{"it is compressed (method " + Text(header.compression) + "), which the bench does not read; save "
                         "it as an uncompressed BMP file"};
    }

    // At most the byte count, by the check on headerBytes, so the subtractions from bytes below
    // cannot wrap round.
    size_t tableOffset = kFileHeaderBytes + headerBytes;
    uint32_t masks[4] = {0, 0, 0, 0};
    if (header.compression == kBitFields) {
        const uint8_t* at = info + kInfoHeaderBytes;
        if (headerBytes < kMasksInHeaderBytes) {  // the masks follow the header
            if (bytes - tableOffset < 12) return Error{"the file ends inside its colour masks"};
            at = data + tableOffset;
            tableOffset += 12;
        }
        for (int i = 0; i < 3; ++i) masks[i] = base::ReadU32(at + 4 * i);
        // An alpha mask is read only from a header large enough to hold it; otherwise it stays
        // zero and the pixels come out opaque.
        if (headerBytes >= kAlphaInHeaderBytes) masks[3] = base::ReadU32(info + 52);
    } else if (bits == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }
    if (!header.red.Set(masks[0]) || !header.green.Set(masks[1]) || !header.blue.Set(masks[2]) ||
        !header.alpha.Set(masks[3])) {
        return Error{"its colour masks are not runs of adjacent bits"};
    }

    header.palette.fill(kBlack);
    if (bits <= 8) {
        const uint32_t most = 1u << bits;
        // Zero stands for a full table, and a count beyond what the depth can index is cut to it:
        // at 4 bits both 0 and 300 give 16.
        const uint32_t entries = coloursUsed == 0 || coloursUsed > most ? most : coloursUsed;
        const size_t entryBytes = core ? 3 : 4;
        if ((bytes - tableOffset) / entryBytes < entries) {
            return Error{"the file ends inside its colour table of " + Text(entries) + " colours"};
        }
        for (uint32_t i = 0; i < entries; ++i) {
            const uint8_t* entry = data + tableOffset + i * entryBytes;  // blue, green, red[, 0]
            header.palette[i] = Rgba{entry[2], entry[1], entry[0], 255};
        }
    }
    // Both readers subtract this offset from bytes, which would wrap round if the offset were
    // larger.
    if (header.pixelOffset >= bytes) return Error{"its pixels start at byte " + Text(header.pixelOffset) + ", past its end"};
    return header;
}

// Uncompressed rows, each padded to four bytes; the last may lack its padding.
Result<Canvas> ReadRows(const Header& header, const uint8_t* data, size_t bytes) {
    const uint64_t rowBits = uint64_t{static_cast<uint32_t>(header.width)} * header.bitsPerPixel;
    // Rounds up to whole 32-bit units: 3 pixels at 24 bits are 72 bits, so 12 bytes a row. With 2
    // rows, needed is 12 + 9 = 21 bytes.
    const uint64_t stride = (rowBits + 31) / 32 * 4;
    const uint64_t needed = stride * static_cast<uint64_t>(header.height - 1) + (rowBits + 7) / 8;
    // Checked before the canvas is made, so a short file that declares a large size costs no pixel
    // memory.
    if (bytes - header.pixelOffset < needed) return Error{"the file ends before its last row of pixels"};
    Canvas image(header.width, header.height);
    for (int32_t stored = 0; stored < header.height; ++stored) {
        const uint8_t* row = data + header.pixelOffset + stride * static_cast<uint64_t>(stored);
        Rgba* out = image.row(header.topDown ? stored : header.height - 1 - stored);
        for (int32_t x = 0; x < header.width; ++x) {
            switch (header.bitsPerPixel) {
                // The leftmost pixel is in the highest bit: x = 10 reads bit 5 of byte 1.
                case 1: out[x] = header.palette[(row[x / 8] >> (7 - x % 8)) & 1u]; break;
                case 4: out[x] = header.palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xFu]; break;
                case 8: out[x] = header.palette[row[x]]; break;
                case 24: out[x] = Rgba{row[3 * x + 2], row[3 * x + 1], row[3 * x], 255}; break;
                default: {
                    const uint32_t pixel = header.bitsPerPixel == 16 ? base::ReadU16(row + 2 * x) : base::ReadU32(row + 4 * x);
                    out[x] = Rgba{header.red.Of(pixel), header.green.Of(pixel), header.blue.Of(pixel),
                                  header.alpha.empty() ? uint8_t{255} : header.alpha.Of(pixel)};
                }
            }
        }
    }
    return image;
}

// 8-bit run-length encoding: pairs of (count, index) runs, and escapes
// after a zero count: 0 end of line, 1 end of bitmap, 2 a move right and
// up, 3 or more that many literal indices padded to an even length. Rows
// run bottom-up. Runs past a row's end are clipped, as the system draws them.
Result<Canvas> ReadRunLength8(const Header& header, const uint8_t* data, size_t bytes) {
    Canvas image(header.width, header.height, kSkipped);
    int64_t x = 0;
    int64_t y = 0;  // rows from the bottom
    const auto put = [&](uint8_t index) {
        // Pixels outside the picture are dropped, yet x still advances: a run past the right edge
        // does not wrap to the next row, which only an end of line or a move reaches.
        if (x < header.width && y < header.height) image.at(static_cast<int32_t>(x), header.height - 1 - static_cast<int32_t>(y)) = header.palette[index];
        ++x;
    };
    // Here at never exceeds bytes, since each step checks what is left before moving on, so the
    // subtraction cannot wrap round.
    for (size_t at = header.pixelOffset; bytes - at >= 2;) {
        const uint8_t count = data[at];
        const uint8_t code = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(code);
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            // The only way to succeed; data after this code is ignored.
            return image;
        } else if (code == 2) {
            if (bytes - at < 2) break;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else {
            // Three literals take 4 bytes, the last being padding that is skipped but not drawn.
            const size_t literal = code + (code % 2);
            if (bytes - at < literal) break;
            for (size_t i = 0; i < code; ++i) put(data[at + i]);
            at += literal;
        }
    }
    return Error{"its run-length data ends before its end-of-bitmap code"};
}

}  // namespace

Result<Canvas> DecodeBmp(const uint8_t* data, size_t bytes) {
    Result<Header> header = ReadHeader(data, bytes);
    if (!header) return header.error();
    // The header check lets run-length data through only at 8 bits and bottom-up, which this
    // reader takes for granted; everything else goes by rows.
    if (header->compression == kRunLength8) return ReadRunLength8(*header, data, bytes);
    return ReadRows(*header, data, bytes);
}

Result<Canvas> ReadBmpFile(const std::string& path) {
    // The largest picture the decoder takes, at 32 bits a pixel with every row padded, and room for headers.
    constexpr uint64_t kLargestFileBytes = static_cast<uint64_t>(kLargestBmpPixels) * 4 + 4 * kLargestBmpSide + 65536;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return Error{path + ": cannot open the bitmap"};
    const std::streamoff size = file.tellg();
    if (size < 0) return Error{path + ": cannot read the bitmap"};
    if (static_cast<uint64_t>(size) > kLargestFileBytes) {
        return Error{path + ": the bitmap's " + Text(size) + " bytes are more than any picture the bench draws"};
    }
    // An empty file gets this far with an empty vector and is refused by ReadHeader for its
    // length.
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return Error{path + ": cannot read the bitmap"};
    Result<Canvas> image = DecodeBmp(bytes.data(), bytes.size());
    if (!image) return Error{path + ": " + image.message()};
    return image;
}

}  // namespace bench

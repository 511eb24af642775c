#pragma once
// Our RIFF chunk reader, standing in for the multimedia file I/O calls on
// both builds: descent into the first chunk, search for a chunk by id within
// a parent, ascent past the rest of a chunk and its pad byte, seek, and
// buffered reads.
//
// Tolerance, as a policy: a search within a parent looks only at chunk
// headers that lie wholly within the parent's declared size, as the
// platform's own chunk search does. A chunk whose header lies within is
// read whole, also where it runs past the parent's end, up to the end of
// the source: writers that leave a chunk out of the RIFF size (a LIST chunk,
// typically) make such files, and other players read them. Whatever stands
// behind the parent's end is not the parent's and is not found, also behind
// a chunk that crossed that end. A chunk that runs past the end of the
// source is a truncated file: its reads come up short where the file ends.
#include <cstddef>
#include <cstdint>

#include "sound/ByteSource.h"

namespace riff {

constexpr uint32_t FourCC(const char (&code)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) | static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

constexpr uint32_t kRiffId = FourCC("RIFF");
constexpr uint32_t kListId = FourCC("LIST");

// The reader's own failures, numbered as the multimedia I/O layer numbers
// them (MMIOERR_*), so that none meets a WAV reader code.
constexpr uint32_t kErrorCannotRead = 261;     // a read of the source failed
constexpr uint32_t kErrorChunkNotFound = 265;  // no such chunk, or its header is cut off

constexpr uint32_t kFindChunk = 0x10;  // MMIO_FINDCHUNK

// One chunk, in the layout of the platform's MMCKINFO.
struct Chunk {
    uint32_t id;          // 0
    uint32_t size;        // 4: bytes of data, without the pad byte
    uint32_t formType;    // 8: of a RIFF or LIST chunk
    uint32_t dataOffset;  // 12: where the data begins (a RIFF or LIST chunk's form type)
    uint32_t flags;       // 16
};
static_assert(sizeof(Chunk) == 20, "MMCKINFO is 20 bytes");

class Reader {
public:
    // mmio's default buffer size.
    static constexpr size_t kBufferBytes = 8192;

    // Null when the file cannot be opened or the reader not allocated.
    static Reader* OpenFile(const char* path);
    // The bytes must outlive the reader.
    static Reader* OpenMemory(const void* bytes, size_t size);
    // Takes the source over, also when it returns null.
    static Reader* OpenSource(ByteSource* source);
    static void Close(Reader* reader);

    // Reads the chunk header at the current position into `chunk`. With
    // kFindChunk, skips chunks until one with the id already in `chunk->id`,
    // within `parent` when one is given. Leaves the position on the chunk's
    // data, past the form type of a RIFF or LIST chunk. 0 or an error code.
    uint32_t Descend(Chunk* chunk, const Chunk* parent, uint32_t flags);
    // Moves past the rest of the chunk and its pad byte. Always 0.
    uint32_t Ascend(const Chunk& chunk);
    void Seek(uint64_t offset) { position_ = offset; }
    // Reads up to `bytes` at the position and moves past them: fewer only at
    // the end of the source, -1 when a read of the source fails. Runs come
    // out of the buffer; a run as long as the buffer goes straight through.
    int64_t Read(void* destination, size_t bytes);

    uint64_t position() const { return position_; }
    uint64_t sizeBytes() const { return size_; }

private:
    explicit Reader(ByteSource* source) : source_(source), size_(source->SizeBytes()) {}
    ~Reader() { delete source_; }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    ByteSource* source_;
    uint64_t size_;
    uint64_t position_ = 0;
    uint64_t bufferOffset_ = 0;  // where buffer_[0] stands in the source
    size_t bufferBytes_ = 0;     // how much of buffer_ holds source bytes
    uint8_t buffer_[kBufferBytes];
};

}  // namespace riff

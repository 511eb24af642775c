/*
 * Walks the chunks of a RIFF source through a small read buffer. The Open functions wrap a file or
 * memory block in a ByteSource and hand it to a Reader. Descend reads a chunk header at the
 * current position and leaves the reader at the chunk's contents, Read takes bytes from there, and
 * Ascend moves past the chunk to its next sibling. All of them share position_, so the order of
 * calls decides what is read.
 */
#include "sound/RiffReader.h"

#include <cstring>
#include <new>

#include "base/LittleEndian.h"

namespace riff {
namespace {

constexpr uint64_t kChunkHeaderBytes = 8;
constexpr uint64_t kFormTypeBytes = 4;
// Offsets in a chunk record are 32-bit.
constexpr uint64_t kLargestOffset = 0xFFFFFFFFu;

}  // namespace

int64_t MemorySource::ReadAt(uint64_t offset, void* destination, size_t bytes) {
    // Checked first so that the subtraction below cannot wrap. With 10 bytes, a read of 8 at
    // offset 8 copies 2.
    if (offset >= size_) return 0;
    const size_t available = size_ - static_cast<size_t>(offset);
    const size_t count = bytes < available ? bytes : available;
    std::memcpy(destination, bytes_ + offset, count);
    return static_cast<int64_t>(count);
}

Reader* Reader::OpenSource(ByteSource* source) {
    if (source == nullptr) return nullptr;
    auto* reader = new (std::nothrow) Reader(source);
    // The source is handed over even on failure, so callers have nothing to release.
    if (reader == nullptr) delete source;
    return reader;
}

Reader* Reader::OpenFile(const char* path) {
    platform::FileHandle file = platform::OpenFileForReading(path);
    if (file == nullptr) return nullptr;
    auto* source = new (std::nothrow) FileSource(file);
    // No FileSource exists to close the handle here; OpenSource then turns the null source into a
    // null reader.
    if (source == nullptr) platform::CloseFile(file);
    return OpenSource(source);
}

Reader* Reader::OpenMemory(const void* bytes, size_t size) {
    return OpenSource(new (std::nothrow) MemorySource(bytes, size));
}

void Reader::Close(Reader* reader) { delete reader; }

int64_t Reader::Read(void* destination, size_t bytes) {
    auto* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < bytes) {
        // The test uses absolute offsets, so Descend and Ascend can move position_ without
        // discarding the buffer.
        const bool inBuffer = position_ >= bufferOffset_ && position_ < bufferOffset_ + bufferBytes_;
        if (!inBuffer) {
            const size_t left = bytes - done;
            // A remainder of at least a whole buffer goes straight to the destination, sparing a
            // copy.
            if (left >= kBufferBytes) {
                const int64_t got = source_->ReadAt(position_, out + done, left);
                if (got < 0) return -1;
                position_ += static_cast<uint64_t>(got);
                done += static_cast<size_t>(got);
                // ReadAt comes up short only at the end of the source, so there is nothing left to
                // loop for.
                break;
            }
            const int64_t got = source_->ReadAt(position_, buffer_, kBufferBytes);
            if (got < 0) return -1;
            bufferOffset_ = position_;
            bufferBytes_ = static_cast<size_t>(got);
            if (got == 0) break;  // the end of the source
        }
        const size_t at = static_cast<size_t>(position_ - bufferOffset_);
        const size_t available = bufferBytes_ - at;
        const size_t run = bytes - done < available ? bytes - done : available;
        std::memcpy(out + done, buffer_ + at, run);
        position_ += run;
        done += run;
    }
    return static_cast<int64_t>(done);
}

uint32_t Reader::Descend(Chunk* chunk, const Chunk* parent, uint32_t flags) {
    const uint64_t parentEnd = parent != nullptr ? uint64_t{parent->dataOffset} + parent->size : UINT64_MAX;
    const bool find = (flags & kFindChunk) != 0;
    // Saved because each header read overwrites chunk->id.
    const uint32_t wanted = chunk->id;
    uint8_t header[kChunkHeaderBytes];
    for (;;) {
        // Only a header that lies wholly within the parent is the parent's.
        const uint64_t at = position_;
        // A parent with data at 20 and size 24 ends at 44: a header at 36 still fits, one at 37
        // does not.
        if (at + kChunkHeaderBytes > parentEnd) return kErrorChunkNotFound;
        if (Read(header, sizeof header) != static_cast<int64_t>(sizeof header)) return kErrorChunkNotFound;
        const uint64_t dataOffset = at + kChunkHeaderBytes;
        if (dataOffset > kLargestOffset) return kErrorChunkNotFound;
        chunk->id = base::ReadU32(header);
        chunk->size = base::ReadU32(header + 4);
        chunk->dataOffset = static_cast<uint32_t>(dataOffset);
        if (!find || chunk->id == wanted) break;
        // Chunks are padded to even length: data at 20 with size 5 puts the next header at 26.
        position_ = dataOffset + chunk->size + (chunk->size & 1u);
    }
    chunk->formType = 0;
    chunk->flags = 0;
    // The form type is consumed here, so the next Descend starts at the first child; dataOffset
    // still points at the form type, which size includes.
    if (chunk->id == kRiffId || chunk->id == kListId) {
        uint8_t formType[kFormTypeBytes];
        if (Read(formType, sizeof formType) != static_cast<int64_t>(sizeof formType)) return kErrorChunkNotFound;
        chunk->formType = base::ReadU32(formType);
    }
    return 0;
}

uint32_t Reader::Ascend(const Chunk& chunk) {
    // Computed from the record, so it does not matter how much of the chunk was read.
    position_ = uint64_t{chunk.dataOffset} + chunk.size + (chunk.size & 1u);
    return 0;
}

}  // namespace riff

/*
 * Turns a RIFF WAVE source into two separate blocks, the format with its extra bytes and the
 * samples. The entry points that take a path or memory only open a reader and pass it on.
 * WavLoadFrom runs the load: WavOpenFormatFrom checks the RIFF header and reads "fmt ",
 * WavFindData moves to the sample chunk, WavReadData copies it. The RIFF chunk filled in by the
 * first step must reach the second unchanged, because it bounds the search and tells where to
 * start it.
 */
#include "sound/WavReader.h"

#include <cstring>

#include "base/LittleEndian.h"
#include "platform/Platform.h"

namespace {

constexpr uint32_t kWaveFormType = riff::FourCC("WAVE");
constexpr uint32_t kFormatId = riff::FourCC("fmt ");
constexpr uint32_t kDataId = riff::FourCC("data");
constexpr uint32_t kFormatHeaderBytes = 16;
constexpr uint32_t kFormTypeBytes = 4;

void FreeBlock(void* block) {
    if (block != nullptr) platform::GlobalFreeBlock(block);
}

}  // namespace

WavResult WavOpenFormat(const char* path, riff::Reader** file, WavFormat** format, riff::Chunk* riffChunk) {
    return WavOpenFormatFrom(riff::Reader::OpenFile(path), file, format, riffChunk);
}

WavResult WavOpenFormatFrom(riff::Reader* opened, riff::Reader** file, WavFormat** format, riff::Chunk* riffChunk) {
    *format = nullptr;
    *file = opened;
    if (opened == nullptr) return WAV_E_OPEN;

    // Works on the caller's own pointers, so it closes the reader and frees whatever format block
    // exists by then; every failure after the null check has to leave through it.
    const auto fail = [&](WavResult result) {
        WavCloseRead(file, format);
        return result;
    };

    if (const uint32_t result = opened->Descend(riffChunk, nullptr, 0); result != 0) return fail(result);
    if (riffChunk->id != riff::kRiffId || riffChunk->formType != kWaveFormType) return fail(WAV_E_NOTWAVE);

    riff::Chunk formatChunk{};
    formatChunk.id = kFormatId;
    if (const uint32_t result = opened->Descend(&formatChunk, riffChunk, riff::kFindChunk); result != 0) {
        return fail(result);
    }
    // Checked before the read, so that a short "fmt " cannot fill the header with bytes of the
    // chunk behind it.
    if (formatChunk.size < kFormatHeaderBytes) return fail(WAV_E_NOTWAVE);

    uint8_t header[kFormatHeaderBytes];
    if (opened->Read(header, sizeof header) != static_cast<int64_t>(sizeof header)) return fail(WAV_E_READ);
    // The count and the extra bytes are read from the chunk alone: bytes
    // past its end belong to the next chunk.
    uint16_t extraBytes = 0;
    // For PCM the count stays unread and 0, even if the chunk has room for one; Ascend skips what
    // is left.
    if (base::ReadU16(header) != kWaveFormatPcm) {
        uint8_t count[2];
        if (formatChunk.size < kFormatHeaderBytes + sizeof count ||
            opened->Read(count, sizeof count) != static_cast<int64_t>(sizeof count)) {
            return fail(WAV_E_READ);
        }
        extraBytes = base::ReadU16(count);
        // The size test above keeps this subtraction from wrapping. A chunk of 40 bytes leaves 22,
        // enough for a count of 22; one of 18 bytes leaves 0, so a count of 2 is refused.
        if (formatChunk.size - kFormatHeaderBytes - sizeof count < extraBytes) return fail(WAV_E_NOTWAVE);
    }

    // 18 + at most 65535 bytes: no overflow.
    *format = static_cast<WavFormat*>(platform::GlobalAllocate(platform::kGlobalFixed, sizeof(WavFormat) + extraBytes));
    if (*format == nullptr) return fail(WAV_E_NOMEM);
    // Fills the six fields before extraBytes in one copy, which relies on the packed layout
    // matching the file's bytes.
    std::memcpy(*format, header, sizeof header);
    (*format)->extraBytes = extraBytes;
    if (extraBytes > 0 &&
        opened->Read(reinterpret_cast<uint8_t*>(*format) + sizeof(WavFormat), extraBytes) != int64_t{extraBytes}) {
        return fail(WAV_E_NOTWAVE);
    }

    if (const uint32_t result = opened->Ascend(formatChunk); result != 0) return fail(result);
    return 0;
}

// Works from any current position. With the RIFF header at offset 0 its data begins at 8, so the
// search starts at 12, behind the form type.
WavResult WavFindData(riff::Reader* file, riff::Chunk* dataChunk, const riff::Chunk* riffChunk) {
    // Search again from the first sub-chunk, so "data" is found before "fmt " too.
    file->Seek(uint64_t{riffChunk->dataOffset} + kFormTypeBytes);
    dataChunk->id = kDataId;
    return file->Descend(dataChunk, riffChunk, riff::kFindChunk);
}

WavResult WavReadData(riff::Reader* file, uint32_t count, uint8_t* destination, riff::Chunk* dataChunk,
                      uint32_t* bytesCopied) {
    *bytesCopied = 0;
    if (count > dataChunk->size) count = dataChunk->size;
    // Counted down before the read, so a failed read leaves the size reduced too. With 1000 bytes
    // left, a request for 1500 becomes 1000 and leaves 0.
    dataChunk->size -= count;
    const int64_t got = file->Read(destination, count);
    if (got < 0) return riff::kErrorCannotRead;
    if (got < int64_t{count}) return WAV_E_CORRUPT;
    *bytesCopied = count;
    return 0;
}

WavResult WavCloseRead(riff::Reader** file, WavFormat** block) {
    FreeBlock(*block);
    *block = nullptr;
    riff::Reader::Close(*file);
    *file = nullptr;
    return 0;
}

WavResult WavLoadFile(const char* path, uint32_t* dataBytes, WavFormat** format, uint8_t** data) {
    return WavLoadFrom(riff::Reader::OpenFile(path), dataBytes, format, data);
}

WavResult WavLoadMemory(const void* bytes, size_t size, uint32_t* dataBytes, WavFormat** format, uint8_t** data) {
    return WavLoadFrom(riff::Reader::OpenMemory(bytes, size), dataBytes, format, data);
}

WavResult WavLoadFrom(riff::Reader* opened, uint32_t* dataBytes, WavFormat** format, uint8_t** data) {
    *dataBytes = 0;
    *format = nullptr;
    *data = nullptr;
    riff::Reader* file = nullptr;
    riff::Chunk riffChunk{};
    // Returns without cleanup: a failed open has already closed the reader and freed the format
    // block.
    if (const WavResult result = WavOpenFormatFrom(opened, &file, format, &riffChunk); result != 0) return result;

    riff::Chunk dataChunk{};
    WavResult result = WavFindData(file, &dataChunk, &riffChunk);
    // A size the file cannot hold is refused before it is allocated: a
    // hostile header must not make us reserve gigabytes.
    const uint64_t remaining = file->sizeBytes() > dataChunk.dataOffset ? file->sizeBytes() - dataChunk.dataOffset : 0;
    // With 1044 bytes in the file and data at offset 44, 1000 remain, so a declared size of 1001
    // is refused.
    if (result == 0 && dataChunk.size > remaining) result = WAV_E_CORRUPT;
    if (result == 0) {
        *data = static_cast<uint8_t*>(platform::GlobalAllocate(platform::kGlobalFixed, dataChunk.size));
        if (*data == nullptr) result = WAV_E_NOMEM;
    }
    uint32_t copied = 0;
    // The size goes in by value as the count, while the chunk's own field drops to 0 during the
    // call; the length must therefore be taken from `copied` afterwards.
    if (result == 0) result = WavReadData(file, dataChunk.size, *data, &dataChunk, &copied);
    if (result != 0) {
        FreeBlock(*data);
        *data = nullptr;
        WavCloseRead(&file, format);
        return result;
    }
    *dataBytes = copied;
    riff::Reader::Close(file);
    return 0;
}

int WavIsPcm(const char* path) { return WavIsPcmFrom(riff::Reader::OpenFile(path)); }

int WavIsPcmFrom(riff::Reader* opened) {
    riff::Reader* file = nullptr;
    WavFormat* format = nullptr;
    riff::Chunk riffChunk{};
    if (WavOpenFormatFrom(opened, &file, &format, &riffChunk) != 0) return 0;
    // Read before the close, which frees the block that holds the tag.
    const uint16_t formatTag = format->formatTag;
    WavCloseRead(&file, &format);
    return formatTag == kWaveFormatPcm ? 1 : 0;
}

#pragma once
// The WAV reader: a RIFF WAVE file into a format block (WAVEFORMATEX) and a
// sample data block, both fixed global-memory blocks that the caller then
// owns. Failures are result codes, never messages; a failed call leaves
// nothing open or allocated and its outputs empty.
#include <cstddef>
#include <cstdint>

#include "sound/RiffReader.h"

using WavResult = uint32_t;

constexpr WavResult WAV_E_NOMEM = 0xE000;    // a format or sample block cannot be allocated
constexpr WavResult WAV_E_OPEN = 0xE100;     // the file cannot be opened
constexpr WavResult WAV_E_NOTWAVE = 0xE101;  // not RIFF WAVE; "fmt " under 16 bytes; extra bytes missing
constexpr WavResult WAV_E_READ = 0xE102;     // the format header or the extra count missing
constexpr WavResult WAV_E_CORRUPT = 0xE103;  // the data chunk declares more bytes than the file holds
// Any other non-zero result comes from the RIFF reader (riff::kError*).

constexpr uint16_t kWaveFormatPcm = 1;

// The format block, in the platform's WAVEFORMATEX layout; `extraBytes`
// bytes of the format follow it in the same block.
#pragma pack(push, 1)
struct WavFormat {
    uint16_t formatTag;              // 0
    uint16_t channels;               // 2
    uint32_t samplesPerSecond;       // 4
    uint32_t averageBytesPerSecond;  // 8
    uint16_t blockAlign;             // 12
    uint16_t bitsPerSample;          // 14
    uint16_t extraBytes;             // 16: 0 for PCM
};
#pragma pack(pop)
static_assert(sizeof(WavFormat) == 18, "WAVEFORMATEX is 18 bytes");
static_assert(offsetof(WavFormat, samplesPerSecond) == 4 && offsetof(WavFormat, blockAlign) == 12 &&
                  offsetof(WavFormat, extraBytes) == 16,
              "WAVEFORMATEX offsets");

// Opens the file, checks that it is RIFF WAVE and reads its "fmt " chunk
// into a new format block. On success the file stands just after "fmt ".
WavResult WavOpenFormat(const char* path, riff::Reader** file, WavFormat** format, riff::Chunk* riffChunk);
// The same over a reader already opened (a file or memory); the call owns it
// from here on, and a null reader gives WAV_E_OPEN.
WavResult WavOpenFormatFrom(riff::Reader* opened, riff::Reader** file, WavFormat** format, riff::Chunk* riffChunk);
// Positions the file on the first byte of the "data" chunk, wherever it stands.
WavResult WavFindData(riff::Reader* file, riff::Chunk* dataChunk, const riff::Chunk* riffChunk);
// Copies up to `count` bytes of the data chunk and counts `dataChunk->size` down.
WavResult WavReadData(riff::Reader* file, uint32_t count, uint8_t* destination, riff::Chunk* dataChunk,
                      uint32_t* bytesCopied);
// Frees the block and closes the file, whichever is there, leaving both empty. 0.
WavResult WavCloseRead(riff::Reader** file, WavFormat** block);
// The whole load; on success the file is closed and the caller owns both blocks.
WavResult WavLoadFile(const char* path, uint32_t* dataBytes, WavFormat** format, uint8_t** data);
WavResult WavLoadFrom(riff::Reader* opened, uint32_t* dataBytes, WavFormat** format, uint8_t** data);
WavResult WavLoadMemory(const void* bytes, size_t size, uint32_t* dataBytes, WavFormat** format, uint8_t** data);
// 1 when the file opens as RIFF WAVE with format tag 1 (PCM), else 0. Keeps
// nothing open or allocated.
int WavIsPcm(const char* path);
int WavIsPcmFrom(riff::Reader* opened);

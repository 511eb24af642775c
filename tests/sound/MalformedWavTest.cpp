// Malformed files, class by class, as the best-known WAV readers have met
// them over the years: each gives its code, over a file and over memory
// alike, and leaves no block, file or reader behind.
#include <gtest/gtest.h>

#include "tests/sound/WavTestSupport.h"

namespace {

using namespace wavtest;

struct MalformedRow {
    const char* name;
    Bytes bytes;
    WavResult result;
    uint32_t dataBytes;  // when it loads after all
};
void PrintTo(const MalformedRow& row, std::ostream* out) { *out << row.name; }

// The RIFF size covers "WAVE" and the format chunk only; what follows lies
// in the file but outside the RIFF chunk.
Bytes RiffEndingAfterFormat(const Bytes& formatChunk, const Bytes& after) {
    return Riff({formatChunk}) + after;
}

// A PCM format chunk whose header lies inside the RIFF chunk and whose
// declared 40 bytes run past the RIFF's end, into the file's last bytes.
const Bytes kFormatPastRiff = RiffEndingAfterFormat(Chunk("fmt ", FormatHeader(1, 1, 8000, 8), 40), Bytes(64, 0));

std::vector<MalformedRow> MalformedRows() {
    const Bytes fmt = PcmFormat();
    const Bytes whole = Riff({fmt, DataChunk(100)});
    const size_t fmtStart = 12;
    const size_t dataStart = fmtStart + fmt.size();
    Bytes countPastChunk = FormatHeader(2, 1, 22050, 4);  // a tag that needs a count, and none
    Bytes countPastEnd = FormatHeader(2, 1, 22050, 4);
    base::AppendU16(countPastEnd, 0);
    return {
        // Data sizes.
        {"data_size_ffffffff", Riff({fmt, Chunk("data", Samples(16), 0xFFFFFFFF)}, 4 + 24 + 8 + 16), WAV_E_CORRUPT, 0},
        {"data_size_beyond_file", Riff({fmt, Chunk("data", Samples(16), 17)}), WAV_E_CORRUPT, 0},
        {"zero_length_data", Riff({fmt, Chunk("data", {})}), 0, 0},
        // RIFF sizes.
        {"riff_size_0", Riff({fmt, DataChunk(16)}, 0), riff::kErrorChunkNotFound, 0},
        {"riff_size_beyond_file", Riff({fmt, DataChunk(16)}, 0x7FFFFFF0), 0, 16},
        {"riff_size_ffffffff", Riff({fmt, DataChunk(16)}, 0xFFFFFFFF), 0, 16},
        // Chunks whose header lies inside their parent are read whole, also
        // where they run past its end within the file; a chunk header behind
        // the parent's end is not the parent's, also behind such a chunk.
        {"fmt_past_riff", kFormatPastRiff, riff::kErrorChunkNotFound, 0},  // read, but no "data" behind it
        {"fmt_past_riff_data_behind_it",
         Riff({Chunk("fmt ", FormatHeader(1, 1, 8000, 8) + Bytes(24, 0)), DataChunk(16)}, 4 + 8 + 16),
         riff::kErrorChunkNotFound, 0},
        {"data_past_riff", Riff({fmt, DataChunk(100)}, 4 + 24 + 8 + 50), 0, 100},
        {"data_past_riff_and_file", Riff({fmt, Chunk("data", Samples(16), 40)}, 4 + 24 + 8 + 8), WAV_E_CORRUPT, 0},
        {"list_left_out_of_riff_size", ListLeftOutOfRiffSize(fmt, 100), 0, 100},
        {"list_left_out_data_header_past_riff", ListLeftOutOfRiffSize(fmt, 4), riff::kErrorChunkNotFound, 0},
        {"data_outside_riff", RiffEndingAfterFormat(fmt, DataChunk(16)), riff::kErrorChunkNotFound, 0},
        // The RIFF size counts an odd last chunk but not its pad byte; the
        // data chunk appended behind it lies outside.
        {"odd_last_chunk_pad_past_riff_data_behind_it",
         Riff({fmt, Chunk("LIST", Bytes(5, 'i'))}, 4 + 24 + 8 + 5) + DataChunk(16), riff::kErrorChunkNotFound, 0},
        // Odd sizes and their pad byte.
        {"odd_chunk_with_pad", Riff({Chunk("LIST", Bytes(5, 'i')), fmt, DataChunk(16)}), 0, 16},
        {"odd_chunk_without_pad", Riff({Chunk("LIST", Bytes(5, 'i'), -1, false), fmt, DataChunk(16)}),
         riff::kErrorChunkNotFound, 0},
        {"odd_data_with_pad", Riff({fmt, DataChunk(15)}), 0, 15},
        {"odd_data_without_pad", Riff({fmt, Chunk("data", Samples(15), -1, false)}), 0, 15},
        // Truncation everywhere.
        {"cut_in_riff_header", Truncated(whole, 6), riff::kErrorChunkNotFound, 0},
        {"cut_in_form_type", Truncated(whole, 10), riff::kErrorChunkNotFound, 0},
        {"cut_in_chunk_header", Truncated(whole, fmtStart + 5), riff::kErrorChunkNotFound, 0},
        {"cut_in_fmt", Truncated(whole, fmtStart + 8 + 10), WAV_E_READ, 0},
        {"cut_in_extra_count", Truncated(Riff({ExtraFormat(2, 32, 32), DataChunk(8)}), fmtStart + 8 + 17), WAV_E_READ,
         0},
        {"cut_in_extra_bytes", Truncated(Riff({ExtraFormat(2, 32, 32), DataChunk(8)}), fmtStart + 8 + 18 + 5),
         WAV_E_NOTWAVE, 0},
        {"cut_in_data_header", Truncated(whole, dataStart + 4), riff::kErrorChunkNotFound, 0},
        {"cut_in_data", Truncated(whole, dataStart + 8 + 60), WAV_E_CORRUPT, 0},
        // Format chunk sizes.
        {"fmt_0_bytes", Riff({Chunk("fmt ", {}), DataChunk(8)}), WAV_E_NOTWAVE, 0},
        {"fmt_14_bytes", Riff({Chunk("fmt ", Truncated(FormatHeader(1, 1, 8000, 8), 14)), DataChunk(8)}),
         WAV_E_NOTWAVE, 0},
        {"fmt_15_bytes", Riff({Chunk("fmt ", Truncated(FormatHeader(1, 1, 8000, 8), 15)), DataChunk(8)}),
         WAV_E_NOTWAVE, 0},
        {"fmt_16_bytes", Riff({Chunk("fmt ", FormatHeader(1, 1, 8000, 8)), DataChunk(8)}), 0, 8},
        {"fmt_17_bytes", Riff({Chunk("fmt ", FormatHeader(1, 1, 8000, 8) + Bytes{0}), DataChunk(8)}), 0, 8},
        {"fmt_18_bytes", Riff({Chunk("fmt ", FormatHeader(1, 1, 8000, 8) + Bytes{0, 0}), DataChunk(8)}), 0, 8},
        {"extra_count_past_chunk", Riff({Chunk("fmt ", countPastChunk), DataChunk(8)}), WAV_E_READ, 0},
        {"extra_bytes_past_chunk", Riff({Chunk("fmt ", FormatHeader(2, 1, 22050, 4) + Bytes{40, 0} + Bytes(8, 1)),
                                        DataChunk(64)}),
         WAV_E_NOTWAVE, 0},
        {"extra_count_0", Riff({Chunk("fmt ", countPastEnd), DataChunk(8)}), 0, 8},
        // Repeated and reordered chunks: the first of each counts.
        {"two_fmt", Riff({fmt, Chunk("fmt ", {}), DataChunk(8)}), 0, 8},
        {"two_data", Riff({fmt, DataChunk(8), DataChunk(20)}), 0, 8},
        {"data_before_fmt", Riff({DataChunk(8), fmt}), 0, 8},
        {"no_data", Riff({fmt}), riff::kErrorChunkNotFound, 0},
        {"no_fmt", Riff({DataChunk(8)}), riff::kErrorChunkNotFound, 0},
        // Other forms.
        {"rifx", Riff({fmt, DataChunk(8)}, -1, "WAVE", "RIFX"), WAV_E_NOTWAVE, 0},
        {"rf64", Riff({fmt, DataChunk(8)}, -1, "WAVE", "RF64"), WAV_E_NOTWAVE, 0},
        {"riff_without_wave", Riff({fmt, DataChunk(8)}, -1, "AVI "), WAV_E_NOTWAVE, 0},
        {"empty_file", {}, riff::kErrorChunkNotFound, 0},
    };
}

class MalformedWav : public testing::TestWithParam<MalformedRow> {};

TEST_P(MalformedWav, GivesItsCodeAndLeavesNothing) {
    const MalformedRow& row = GetParam();
    for (Source source : {Source::File, Source::Memory}) {
        SCOPED_TRACE(SourceName(source));
        BlockLeakCheck leaks;
        Loaded loaded = Load(row.bytes, source, row.name);
        EXPECT_EQ(loaded.result, row.result) << std::hex << "got 0x" << loaded.result;
        if (loaded.result != 0) {
            EXPECT_EQ(loaded.format, nullptr);
            EXPECT_EQ(loaded.data, nullptr);
            EXPECT_EQ(loaded.dataBytes, 0u);
        } else {
            EXPECT_NE(loaded.format, nullptr);
            EXPECT_NE(loaded.data, nullptr) << "even no samples get a block of their own";
            EXPECT_EQ(loaded.dataBytes, row.dataBytes);
            EXPECT_EQ(Bytes(loaded.data, loaded.data + loaded.dataBytes), Samples(row.dataBytes));
        }
        Release(loaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, MalformedWav, testing::ValuesIn(MalformedRows()),
                         RowName());

// The format chunk running past the RIFF's end is read whole: the file has
// no "data" chunk, but it opens as a PCM file.
TEST(MalformedWav, FormatRunningPastTheRiffEndIsRead) {
    BlockLeakCheck leaks;
    const std::string path = TempPath("fmt-past-riff");
    ASSERT_TRUE(WriteFile(path, kFormatPastRiff));
    EXPECT_EQ(WavIsPcm(path.c_str()), 1);
    std::remove(path.c_str());
}

// When global memory runs out: the format block, then the sample block.
TEST(WavAllocationFailure, FormatBlock) {
    BlockLeakCheck leaks;
    const Bytes bytes = Riff({PcmFormat(), DataChunk(8)});
    platform::FailGlobalAllocations(0, 1);
    Loaded loaded = Load(bytes, Source::Memory, "nomem-format");
    EXPECT_EQ(loaded.result, WAV_E_NOMEM);
    EXPECT_EQ(loaded.format, nullptr);
}

TEST(WavAllocationFailure, SampleBlockFreesTheFormatBlock) {
    BlockLeakCheck leaks;
    const Bytes bytes = Riff({PcmFormat(), DataChunk(8)});
    platform::FailGlobalAllocations(1, 1);
    Loaded loaded = Load(bytes, Source::File, "nomem-data");
    EXPECT_EQ(loaded.result, WAV_E_NOMEM);
    EXPECT_EQ(loaded.format, nullptr);
    EXPECT_EQ(loaded.data, nullptr);
    EXPECT_EQ(loaded.dataBytes, 0u);
}

TEST(WavAllocationFailure, IsPcmSaysNo) {
    BlockLeakCheck leaks;
    const std::string path = TempPath("nomem-ispcm");
    ASSERT_TRUE(WriteFile(path, Riff({PcmFormat(), DataChunk(8)})));
    platform::FailGlobalAllocations(0, 1);
    EXPECT_EQ(WavIsPcm(path.c_str()), 0);
    std::remove(path.c_str());
}

// A hostile size is refused before anything is asked of memory: a load whose
// every allocation after the format block would fail still says CORRUPT.
TEST(WavHostileSize, RefusedBeforeAllocation) {
    BlockLeakCheck leaks;
    const Bytes bytes = Riff({PcmFormat(), Chunk("data", Samples(4), 0xFFFFFFF0)}, 0xFFFFFFFF);
    platform::FailGlobalAllocations(1, 1);
    Loaded loaded = Load(bytes, Source::Memory, "hostile");
    EXPECT_EQ(loaded.result, WAV_E_CORRUPT);
    platform::FailGlobalAllocations(0, 0);
}

}  // namespace

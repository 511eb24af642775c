// The WAV reader's documented cases, each over a file and over memory: both
// must give the same result, outputs and blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sound/WavTestSupport.h"

namespace {

using namespace wavtest;

// Checks the WAV reader from whole loads down to single reads, with input built as byte vectors.
// Table rows pair an input with its expected outcome and run through shared parameterized bodies,
// while the plain tests cover single behaviours such as path spelling, stepwise reading and large
// data. Stepwise reading has a fixed order: open and take the format, find the data chunk, read
// from it, close. A successful load hands over two blocks, which must go to Release before the
// BlockLeakCheck of that scope ends.
struct LoadRow {
    const char* name;
    Bytes bytes;
    WavResult result;
    uint16_t formatTag;   // when loaded
    uint16_t extraBytes;  // when loaded
    uint32_t dataBytes;   // when loaded
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const LoadRow& row, std::ostream* out) { *out << row.name; }

// The cut at 12 + 8 + 18 + 10 = 48 bytes keeps the RIFF header, the fmt chunk header, the format
// with its count, and 10 of the 32 extra bytes. A 14-byte fmt lacks just the final bits field. The
// 21-byte data chunk is followed by a pad byte, which must not be counted in the loaded size.
std::vector<LoadRow> LoadRows() {
    Bytes pcm18 = FormatHeader(1, 1, 22050, 16);
    base::AppendU16(pcm18, 7);  // a count PCM must not take
    return {
        {"pcm_mono_16", Riff({PcmFormat(), DataChunk(100)}), 0, 1, 0, 100},
        {"pcm_stereo_8", Riff({PcmFormat(2, 11025, 8), DataChunk(64)}), 0, 1, 0, 64},
        {"avi_form_type", Riff({PcmFormat(), DataChunk(8)}, -1, "AVI "), WAV_E_NOTWAVE, 0, 0, 0},
        {"first_chunk_not_riff", Riff({PcmFormat(), DataChunk(8)}, -1, "WAVE", "JUNK"), WAV_E_NOTWAVE, 0, 0, 0},
        {"fmt_14_bytes", Riff({Chunk("fmt ", Truncated(FormatHeader(1, 1, 8000, 8), 14)), DataChunk(8)}),
         WAV_E_NOTWAVE, 0, 0, 0},
        {"pcm_fmt_18_with_count", Riff({Chunk("fmt ", pcm18), DataChunk(10)}), 0, 1, 0, 10},
        {"tag2_extra_32", Riff({ExtraFormat(2, 32, 32), DataChunk(40)}), 0, 2, 32, 40},
        {"tag2_extra_file_ends_after_10", Truncated(Riff({ExtraFormat(2, 32, 32), DataChunk(40)}), 12 + 8 + 18 + 10),
         WAV_E_NOTWAVE, 0, 0, 0},
        {"data_before_fmt", Riff({DataChunk(30), PcmFormat()}), 0, 1, 0, 30},
        {"data_longer_than_file", Riff({PcmFormat(), Chunk("data", Samples(10), 5000)}), WAV_E_CORRUPT, 0, 0, 0},
        {"other_chunks_around", Riff({Chunk("LIST", Bytes(11, 'x')), PcmFormat(), Chunk("fact", Bytes(4, 1)),
                                      DataChunk(21), Chunk("smpl", Bytes(6, 2))}),
         0, 1, 0, 21},
    };
}

class WavLoadCase : public testing::TestWithParam<LoadRow> {};

TEST_P(WavLoadCase, FileAndMemoryGiveTheSameLoad) {
    const LoadRow& row = GetParam();
    for (Source source : {Source::File, Source::Memory}) {
        SCOPED_TRACE(SourceName(source));
        // Declared inside the loop so that its destructor compares block counts once per source,
        // also when the iteration ends through continue.
        BlockLeakCheck leaks;
        Loaded loaded = Load(row.bytes, source, row.name);
        EXPECT_EQ(loaded.result, row.result);
        if (row.result != 0) {
            EXPECT_EQ(loaded.format, nullptr);
            EXPECT_EQ(loaded.data, nullptr);
            EXPECT_EQ(loaded.dataBytes, 0u);
            continue;
        }
        ASSERT_NE(loaded.format, nullptr);
        ASSERT_NE(loaded.data, nullptr);
        EXPECT_EQ(loaded.format->formatTag, row.formatTag);
        EXPECT_EQ(loaded.format->extraBytes, row.extraBytes);
        // Extra format bytes are expected directly behind the structure in the same block, holding
        // 0x40, 0x41 and so on as ExtraFormat wrote them.
        const auto* extra = reinterpret_cast<const uint8_t*>(loaded.format) + sizeof(WavFormat);
        for (uint16_t i = 0; i < row.extraBytes; ++i) EXPECT_EQ(extra[i], 0x40 + i) << "extra byte " << i;
        ASSERT_EQ(loaded.dataBytes, row.dataBytes);
        EXPECT_EQ(Bytes(loaded.data, loaded.data + loaded.dataBytes), Samples(row.dataBytes));
        Release(loaded);
    }
}

// RowName turns row names into test names, so they must be unique within the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, WavLoadCase, testing::ValuesIn(LoadRows()),
                         RowName());

// Paths that name no file to read: as on Windows, a directory or a device
// cannot be opened as a sound file, which a read of it could not tell.
struct UnopenableRow {
    const char* name;
    std::string path;
};
void PrintTo(const UnopenableRow& row, std::ostream* out) { *out << row.name; }

// On Linux a read-only open of a directory or of /dev/null succeeds by itself, so these two rows
// need the reader to look at what kind of file it got.
std::vector<UnopenableRow> UnopenableRows() {
    return {
        {"missing_file", "/nonexistent/x.wav"},
        {"directory", testing::TempDir()},
        {"device", "/dev/null"},
    };
}

class WavUnopenable : public testing::TestWithParam<UnopenableRow> {};

TEST_P(WavUnopenable, GivesOpenErrorAndNothingElse) {
    BlockLeakCheck leaks;
    // The outputs start as 7 and non-null pointers, so the checks below pass only if the failing
    // call itself resets them.
    uint32_t dataBytes = 7;
    WavFormat* format = reinterpret_cast<WavFormat*>(&dataBytes);
    uint8_t* data = reinterpret_cast<uint8_t*>(&dataBytes);
    EXPECT_EQ(WavLoadFile(GetParam().path.c_str(), &dataBytes, &format, &data), WAV_E_OPEN);
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(dataBytes, 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, WavUnopenable, testing::ValuesIn(UnopenableRows()), RowName());

// On POSIX a backslash is an ordinary file name character, so the altered path matches the written
// file only if the reader converts it. A missing file would give 0, hence 1 proves that it was
// found.
TEST(WavLoad, BackslashPathsOpen) {
    const std::string path = TempPath("backslash");
    ASSERT_TRUE(WriteFile(path, Riff({PcmFormat(), DataChunk(12)})));
    std::string windowsPath = path;
    for (char& c : windowsPath) {
        if (c == '/') c = '\\';
    }
    EXPECT_EQ(WavIsPcm(windowsPath.c_str()), 1);
    std::remove(path.c_str());
}

TEST(WavLoad, PcmFormatBlockIsEighteenBytesWithCountZero) {
    BlockLeakCheck leaks;
    Bytes pcm18 = FormatHeader(1, 2, 44100, 16);
    // The count claims 65535 extra bytes while the chunk ends right after it. For PCM the count
    // must be ignored and stored as 0, which gives 16 + 2 = 18 bytes.
    base::AppendU16(pcm18, 0xFFFF);
    Loaded loaded = Load(Riff({Chunk("fmt ", pcm18), DataChunk(8)}), Source::Memory, "pcm18");
    ASSERT_EQ(loaded.result, 0u);
    const Bytes expected = [] {
        Bytes header = FormatHeader(1, 2, 44100, 16);
        base::AppendU16(header, 0);
        return header;
    }();
    EXPECT_EQ(Bytes(reinterpret_cast<uint8_t*>(loaded.format), reinterpret_cast<uint8_t*>(loaded.format) + 18), expected);
    Release(loaded);
}

struct PcmRow {
    const char* name;
    Bytes bytes;
    // Compared exactly, so another nonzero value would not pass as yes.
    int isPcm;
};
void PrintTo(const PcmRow& row, std::ostream* out) { *out << row.name; }

class WavIsPcmCase : public testing::TestWithParam<PcmRow> {};

TEST_P(WavIsPcmCase, AnswersAndKeepsNothing) {
    BlockLeakCheck leaks;
    const std::string path = TempPath(GetParam().name);
    ASSERT_TRUE(WriteFile(path, GetParam().bytes));
    EXPECT_EQ(WavIsPcm(path.c_str()), GetParam().isPcm);
    // The file was closed again: it can be removed and a new reader opened.
    EXPECT_EQ(std::remove(path.c_str()), 0);
}

// The answer depends on the format alone: PCM without a data chunk still gives 1. A file that is
// not WAVE gives 0, the same as another format tag.
INSTANTIATE_TEST_SUITE_P(
    Rows, WavIsPcmCase,
    testing::Values(PcmRow{"pcm", Riff({PcmFormat(), DataChunk(8)}), 1},
                    PcmRow{"tag2", Riff({ExtraFormat(2, 32, 32), DataChunk(8)}), 0},
                    PcmRow{"tag3_float", Riff({Chunk("fmt ", FormatHeader(3, 1, 8000, 32) + Bytes{0, 0}), DataChunk(8)}),
                           0},
                    PcmRow{"pcm_without_data", Riff({PcmFormat()}), 1},
                    PcmRow{"not_wave", Riff({PcmFormat()}, -1, "AVI "), 0}),
    RowName());

TEST(WavIsPcm, MissingFileIsNotPcm) { EXPECT_EQ(WavIsPcm("/nonexistent/x.wav"), 0); }

TEST(WavOpenFormat, LeavesFileJustAfterFmtAndFindsDataEitherWay) {
    BlockLeakCheck leaks;
    // Layout: data header at 12, its 30 samples from 20 to 50, fmt header at 50, format from 58 to
    // 74, then the next chunk.
    const Bytes bytes = Riff({DataChunk(30), PcmFormat(), Chunk("next", Bytes(2, 9))});
    riff::Reader* file = nullptr;
    WavFormat* format = nullptr;
    riff::Chunk riffChunk{};
    ASSERT_EQ(WavOpenFormatFrom(riff::Reader::OpenMemory(bytes.data(), bytes.size()), &file, &format, &riffChunk), 0u);
    EXPECT_EQ(riffChunk.id, riff::kRiffId);
    EXPECT_EQ(riffChunk.formType, riff::FourCC("WAVE"));
    // The offset is 8, not 12, because the form type counts as the first four bytes of the RIFF
    // payload.
    EXPECT_EQ(riffChunk.dataOffset, 8u);
    EXPECT_EQ(file->position(), 12u + 8 + 30 + 8 + 16);

    riff::Chunk dataChunk{};
    // The reader stands at 74, past the data chunk, so the search has to go back to the start of
    // the RIFF payload to find it.
    ASSERT_EQ(WavFindData(file, &dataChunk, &riffChunk), 0u);
    EXPECT_EQ(dataChunk.dataOffset, 20u);
    EXPECT_EQ(dataChunk.size, 30u);

    // Reads count the record down and stop at its end.
    uint8_t destination[64] = {};
    uint32_t copied = 0;
    ASSERT_EQ(WavReadData(file, 20, destination, &dataChunk, &copied), 0u);
    EXPECT_EQ(copied, 20u);
    EXPECT_EQ(dataChunk.size, 10u);
    // Asking for 64 with 10 left is a success with a short count, not an error.
    ASSERT_EQ(WavReadData(file, 64, destination + 20, &dataChunk, &copied), 0u);
    EXPECT_EQ(copied, 10u);
    EXPECT_EQ(dataChunk.size, 0u);
    EXPECT_EQ(Bytes(destination, destination + 30), Samples(30));

    // Closing also nulls both pointers, which is what lets the second call below find nothing to
    // do.
    EXPECT_EQ(WavCloseRead(&file, &format), 0u);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(WavCloseRead(&file, &format), 0u) << "closing nothing is harmless";
}

TEST(WavReadData, FileEndingEarlyIsCorrupt) {
    const Bytes bytes = Riff({PcmFormat(), Chunk("data", Samples(10), 40)});
    riff::Reader* file = nullptr;
    WavFormat* format = nullptr;
    riff::Chunk riffChunk{};
    ASSERT_EQ(WavOpenFormatFrom(riff::Reader::OpenMemory(bytes.data(), bytes.size()), &file, &format, &riffChunk), 0u);
    riff::Chunk dataChunk{};
    // Finding the chunk succeeds although it declares 40 bytes and only 10 exist; the shortage
    // shows up when reading.
    ASSERT_EQ(WavFindData(file, &dataChunk, &riffChunk), 0u);
    uint8_t destination[40];
    uint32_t copied = 99;
    EXPECT_EQ(WavReadData(file, 40, destination, &dataChunk, &copied), WAV_E_CORRUPT);
    // The 10 bytes that do exist are not reported as a partial read.
    EXPECT_EQ(copied, 0u);
    // A failed read leaves the reader and the format block with the caller, so they still have to
    // be closed.
    WavCloseRead(&file, &format);
}

// Large data goes through the reader in runs, around and through its buffer;
// every byte must land where it belongs.
TEST(WavLoad, LargeDataArrivesWhole) {
    // The sizes fall one byte below the buffer, exactly on it, and at several buffers with 17
    // bytes over, where the handover between runs could go wrong.
    for (size_t dataBytes : {riff::Reader::kBufferBytes - 1, riff::Reader::kBufferBytes,
                             3 * riff::Reader::kBufferBytes + 17, size_t{1} << 20}) {
        SCOPED_TRACE(dataBytes);
        for (Source source : {Source::File, Source::Memory}) {
            BlockLeakCheck leaks;
            Loaded loaded = Load(Riff({PcmFormat(), DataChunk(dataBytes)}), source, "large");
            ASSERT_EQ(loaded.result, 0u);
            // Must hold before the memcmp, which reads dataBytes bytes from the loaded block.
            ASSERT_EQ(loaded.dataBytes, dataBytes);
            EXPECT_TRUE(std::memcmp(loaded.data, Samples(dataBytes).data(), dataBytes) == 0);
            Release(loaded);
        }
    }
}

}  // namespace

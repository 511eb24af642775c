// The RIFF reader on its own: descent, search within a parent, ascent past
// the pad byte, seek and buffered reads, and a source that fails.
#include <gtest/gtest.h>

#include <memory>

#include "sound/RiffReader.h"
#include "sound/WavReader.h"
#include "tests/sound/WavBuilder.h"

namespace {

using namespace wavtest;

struct ReaderCloser {
    void operator()(riff::Reader* reader) const { riff::Reader::Close(reader); }
};
using ReaderPtr = std::unique_ptr<riff::Reader, ReaderCloser>;

ReaderPtr OpenMemory(const Bytes& bytes) { return ReaderPtr(riff::Reader::OpenMemory(bytes.data(), bytes.size())); }

TEST(RiffReader, DescendsIntoTheFirstChunkAndPastItsFormType) {
    const Bytes bytes = Riff({Chunk("abcd", Bytes(3, 1)), Chunk("wxyz", Bytes(4, 2))});
    ReaderPtr reader = OpenMemory(bytes);
    riff::Chunk chunk{};
    ASSERT_EQ(reader->Descend(&chunk, nullptr, 0), 0u);
    EXPECT_EQ(chunk.id, riff::kRiffId);
    EXPECT_EQ(chunk.size, bytes.size() - 8);
    EXPECT_EQ(chunk.formType, riff::FourCC("WAVE"));
    EXPECT_EQ(chunk.dataOffset, 8u);
    EXPECT_EQ(reader->position(), 12u);
}

TEST(RiffReader, FindsAChunkWithinItsParentSkippingPadBytes) {
    const Bytes bytes = Riff({Chunk("odd1", Bytes(3, 1)), Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 9}), Chunk("want", Bytes(2, 7))});
    ReaderPtr reader = OpenMemory(bytes);
    riff::Chunk parent{};
    ASSERT_EQ(reader->Descend(&parent, nullptr, 0), 0u);
    riff::Chunk found{};
    found.id = riff::FourCC("want");
    ASSERT_EQ(reader->Descend(&found, &parent, riff::kFindChunk), 0u);
    EXPECT_EQ(found.size, 2u);
    EXPECT_EQ(found.dataOffset, 12u + 12 + 14 + 8);
    uint8_t payload[2] = {};
    EXPECT_EQ(reader->Read(payload, 2), 2);
    EXPECT_EQ(payload[1], 7);
}

TEST(RiffReader, ListChunksCarryTheirFormType) {
    const Bytes bytes = Riff({Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 1, 2})});
    ReaderPtr reader = OpenMemory(bytes);
    riff::Chunk parent{};
    ASSERT_EQ(reader->Descend(&parent, nullptr, 0), 0u);
    riff::Chunk list{};
    ASSERT_EQ(reader->Descend(&list, &parent, 0), 0u);
    EXPECT_EQ(list.formType, riff::FourCC("INFO"));
    EXPECT_EQ(reader->position(), list.dataOffset + 4u);
}

// A chunk is found only where its whole header lies within the size its
// parent declares, whatever the file holds after that.
TEST(RiffReader, FindsOnlyAChunkWhoseHeaderLiesWithinItsParent) {
    struct Case {
        const char* what;
        uint32_t wanted;
        int64_t declaredBytes;  // the RIFF chunk's size field; -1: its true size
        uint32_t result;
    };
    // After the RIFF header (12 bytes) and "abcd" (8 + 4), "want"'s header
    // takes bytes 24 to 31: it lies within a RIFF chunk of 24 bytes or more.
    const Case cases[] = {
        {"an id the parent lacks", riff::FourCC("none"), -1, riff::kErrorChunkNotFound},
        {"a header that ends at the parent's end", riff::FourCC("want"), 24, 0},
        {"a header across the parent's end", riff::FourCC("want"), 23, riff::kErrorChunkNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes bytes = Riff({Chunk("abcd", Bytes(4, 1)), Chunk("want", Bytes(2, 7))}, c.declaredBytes);
        ReaderPtr reader = OpenMemory(bytes);
        riff::Chunk parent{};
        ASSERT_EQ(reader->Descend(&parent, nullptr, 0), 0u);
        riff::Chunk found{};
        found.id = c.wanted;
        EXPECT_EQ(reader->Descend(&found, &parent, riff::kFindChunk), c.result);
    }
}

TEST(RiffReader, AscendSkipsTheRestAndThePadByte) {
    const Bytes bytes = Riff({Chunk("odd1", Bytes(5, 1)), Chunk("next", Bytes(2, 2))});
    ReaderPtr reader = OpenMemory(bytes);
    riff::Chunk parent{};
    ASSERT_EQ(reader->Descend(&parent, nullptr, 0), 0u);
    riff::Chunk odd{};
    ASSERT_EQ(reader->Descend(&odd, &parent, 0), 0u);
    uint8_t one = 0;
    ASSERT_EQ(reader->Read(&one, 1), 1);
    EXPECT_EQ(reader->Ascend(odd), 0u);
    riff::Chunk next{};
    ASSERT_EQ(reader->Descend(&next, &parent, 0), 0u);
    EXPECT_EQ(next.id, riff::FourCC("next"));
}

TEST(RiffReader, SeekAndReadsAcrossTheBuffer) {
    Bytes bytes = Samples(3 * riff::Reader::kBufferBytes + 100);
    ReaderPtr reader = OpenMemory(bytes);
    // Short reads that straddle a buffer edge, a long read straight through,
    // a seek back into what was buffered, and the end.
    Bytes out(bytes.size());
    reader->Seek(riff::Reader::kBufferBytes - 3);
    ASSERT_EQ(reader->Read(out.data(), 10), 10);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 10, bytes.begin() + riff::Reader::kBufferBytes - 3));
    ASSERT_EQ(reader->Read(out.data(), 2 * riff::Reader::kBufferBytes), int64_t(2 * riff::Reader::kBufferBytes));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * riff::Reader::kBufferBytes,
                           bytes.begin() + riff::Reader::kBufferBytes + 7));
    reader->Seek(5);
    ASSERT_EQ(reader->Read(out.data(), 4), 4);
    EXPECT_EQ(out[0], bytes[5]);
    reader->Seek(bytes.size() - 2);
    EXPECT_EQ(reader->Read(out.data(), 10), 2);
    EXPECT_EQ(reader->Read(out.data(), 10), 0);
    reader->Seek(bytes.size() + 1000);
    EXPECT_EQ(reader->Read(out.data(), 10), 0);
}

// A source whose reads fail from a given offset on, as a disk might.
class FailingSource final : public riff::ByteSource {
public:
    FailingSource(Bytes bytes, uint64_t failFrom) : bytes_(std::move(bytes)), failFrom_(failFrom) {}
    uint64_t SizeBytes() const override { return bytes_.size(); }
    int64_t ReadAt(uint64_t offset, void* destination, size_t bytes) override {
        if (offset >= failFrom_) return -1;
        riff::MemorySource inner(bytes_.data(), static_cast<size_t>(failFrom_));
        return inner.ReadAt(offset, destination, bytes);
    }

private:
    Bytes bytes_;
    uint64_t failFrom_;
};

TEST(RiffReader, ReadErrorOfTheSourceIsPassedUp) {
    const Bytes bytes = Riff({PcmFormat(), DataChunk(3 * riff::Reader::kBufferBytes)});
    const size_t dataStart = 12 + 24 + 8;
    uint32_t dataBytes = 0;
    WavFormat* format = nullptr;
    uint8_t* data = nullptr;
    EXPECT_EQ(WavLoadFrom(riff::Reader::OpenSource(new FailingSource(bytes, dataStart + 100)), &dataBytes, &format,
                          &data),
              riff::kErrorCannotRead);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(format, nullptr);
    // Failing in the headers looks like a chunk that is not there.
    EXPECT_EQ(WavLoadFrom(riff::Reader::OpenSource(new FailingSource(bytes, 4)), &dataBytes, &format, &data),
              riff::kErrorChunkNotFound);
}

TEST(RiffReader, NoSourceNoReader) { EXPECT_EQ(riff::Reader::OpenSource(nullptr), nullptr); }

}  // namespace

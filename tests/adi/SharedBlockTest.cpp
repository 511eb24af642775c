// The block operations over the platform's named shared memory, with another
// gauge of the panel on the same block.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "adi/SharedConstants.h"
#include "frame/SharedBlock.h"
#include "tests/adi/OtherGauge.h"
#include "tests/adi/TestEnvironment.h"

namespace {

using adi::AccessSharedConstants;
using adi::SharedConstants;
using aditest::OtherGauge;

// The text expected after publishing: 100 zeros with 99 blanks between them make 199 characters,
// and 20 trailing blanks bring it to 219.
std::string ZeroCopy() {
    std::string text = "0";
    for (int i = 1; i < 100; ++i) text += " 0";
    return text + std::string(20, ' ');
}

class SharedBlock : public ::testing::Test {
protected:
    // The prefix is built from the test's own name, so tests running at the same time do not meet
    // on one block.
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        aditest::UseOwnSharedNames(std::string("adi-block-") + test->name() + "-");
    }
    // Runs for both modules whatever the test did. The results are ignored, because a module may
    // have nothing mapped or may have released its block already.
    void TearDown() override {
        for (SharedConstants* constants : {&adi, &second}) {
            AccessSharedConstants(*constants, adi::kSharedUnmap);
            AccessSharedConstants(*constants, adi::kSharedClose);
        }
    }

    SharedConstants adi{};
    SharedConstants second{};  // a second module with the same code
};

TEST_F(SharedBlock, CreateAndPublishWritesTheZeroCopy) {
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    EXPECT_GE(adi.view.bytes, frame::kSharedBlockBytes);
    OtherGauge other;
    ASSERT_TRUE(other.attached());
    EXPECT_EQ(other.Text(), ZeroCopy());
    EXPECT_EQ(other.Text().size(), 219u);
}

TEST_F(SharedBlock, ReadTakesWhatAnotherGaugeWrote) {
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    // Set after publishing, so the 33 exists only in this module's copy and not in the block. The
    // text "250 7" ends after two values, and the read must leave the third alone.
    adi.values[2] = 33;
    OtherGauge other;
    other.Write("250 7");
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedRead));
    EXPECT_EQ(adi.values[0], 250);
    EXPECT_EQ(adi.values[1], 7);
    EXPECT_EQ(adi.values[2], 33) << "not reached by the text";
}

// Takes the values from one module's array through the block's text into the other's. The sign and
// the largest 32-bit value are what a faulty conversion would lose first.
TEST_F(SharedBlock, WriteThenReadRoundTripsANegativeValueBetweenModules) {
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    adi.values[0] = -42;
    adi.values[33] = 2147483647;
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedWrite));
    ASSERT_TRUE(AccessSharedConstants(second, adi::kSharedOpen));
    EXPECT_EQ(second.view.address, nullptr) << "opening maps no view";
    // No separate mapping step is needed after the open: the read itself has to obtain the view.
    ASSERT_TRUE(AccessSharedConstants(second, adi::kSharedRead));
    EXPECT_EQ(second.values[0], -42);
    EXPECT_EQ(second.values[33], 2147483647);
}

// A read that mapped a new view each time would use up address space for as long as the gauge
// runs.
TEST_F(SharedBlock, RepeatedReadsKeepOneView) {
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    const uint8_t* view = adi.view.address;
    for (int read = 0; read < 100; ++read) ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedRead));
    EXPECT_EQ(adi.view.address, view);
}

TEST_F(SharedBlock, OperationCodesAboveFiveDoNothing) {
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    OtherGauge other;
    other.Write("250 7");
    // A plain copy for comparison. It repeats the handle and the view address but does not own
    // them, so it must not be unmapped or closed.
    const SharedConstants before = adi;
    // 6 is the first code past the valid ones, and 0xFFFFFFFF would turn into -1 in a signed
    // comparison and slip under an upper limit.
    for (uint32_t code : {6u, 7u, 0xFFFFFFFFu}) EXPECT_FALSE(AccessSharedConstants(adi, code)) << code;
    EXPECT_EQ(other.Text(), "250 7");
    EXPECT_EQ(adi.values[0], before.values[0]);
    EXPECT_EQ(adi.view.address, before.view.address);
    EXPECT_EQ(adi.mapping, before.mapping);
}

TEST_F(SharedBlock, UnmapAndCloseReleaseTheBlockSoTheNextCreatorStartsEmpty) {
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    EXPECT_TRUE(AccessSharedConstants(adi, adi::kSharedUnmap));
    EXPECT_EQ(adi.view.address, nullptr);
    EXPECT_TRUE(AccessSharedConstants(adi, adi::kSharedClose));
    EXPECT_EQ(adi.mapping, nullptr);
    EXPECT_FALSE(AccessSharedConstants(adi, adi::kSharedUnmap)) << "nothing left to unmap";
    EXPECT_FALSE(AccessSharedConstants(adi, adi::kSharedClose)) << "nothing left to close";
    // The default constructor only opens an existing block, so this check cannot bring the block
    // back by itself.
    EXPECT_FALSE(OtherGauge().attached()) << "the last handle closed discarded the block";
    OtherGauge creator(frame::kSharedBlockBytes);
    ASSERT_TRUE(creator.attached());
    // A new block starts as zero bytes, so its first byte already ends the text.
    EXPECT_EQ(creator.Text(), "");
}

// The view's size tells a new block from a leftover one: had the crashed process's block survived,
// creating it by the same name would have attached to its 100 bytes.
TEST_F(SharedBlock, BlockLeftByACrashedProcessIsGone) {
    ASSERT_EQ(aditest::WriteFromAnotherProcess("250 7", true), 0);
    EXPECT_FALSE(OtherGauge().attached()) << "nobody holds the block any more";
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    EXPECT_EQ(adi.view.bytes, frame::kSharedBlockBytes) << "created anew at the size asked for, not the crashed 100";
    EXPECT_EQ(OtherGauge().Text(), ZeroCopy());
}

TEST_F(SharedBlock, SmallBlockOfAnotherGaugeIsNeitherOverwrittenNorOverread) {
    // Another gauge created the block first, 100 bytes of digits and no NUL.
    OtherGauge creator(100);
    ASSERT_TRUE(creator.attached());
    creator.WriteBytes(std::string(100, '7'));
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    // The view may reach further than the 100 bytes asked for, so the checks below go by its
    // actual size.
    const size_t reach = adi.view.bytes;
    ASSERT_GE(reach, 100u);
    const std::string text = creator.Text();
    EXPECT_LT(text.size(), reach) << "the text and its NUL lie inside the block";
    EXPECT_EQ(text, ZeroCopy().substr(0, text.size()));
    // Either the whole text fitted, or the cut falls just where a blank would follow. With a reach
    // of 100 the longest text that passes is 99 characters, 50 zeros and 49 blanks, with the NUL
    // in the last byte.
    EXPECT_TRUE(text.size() == ZeroCopy().size() || ZeroCopy()[text.size()] == ' ') << "whole items only";
    // Puts the digits back over the published text. If the view ends at 100 bytes there is no NUL
    // left in it, and the read has to stop at the view's end.
    creator.WriteBytes(std::string(100, '7'));
    ASSERT_TRUE(AccessSharedConstants(adi, adi::kSharedRead));
    EXPECT_EQ(adi.values[0], 2147483647) << "a hundred digits saturate";
}

TEST_F(SharedBlock, WithoutABlockWritesAndReadsAreSkipped) {
    // Must come before the first access, while the fixture holds no mapping that would let the
    // operations succeed.
    if (!aditest::MakeSharedMemoryFail()) GTEST_SKIP() << "this platform cannot be made to refuse shared memory";
    adi.values[0] = 500;
    EXPECT_FALSE(AccessSharedConstants(adi, adi::kSharedCreateAndPublish));
    EXPECT_FALSE(AccessSharedConstants(adi, adi::kSharedWrite));
    EXPECT_FALSE(AccessSharedConstants(adi, adi::kSharedRead));
    EXPECT_FALSE(AccessSharedConstants(adi, adi::kSharedOpen));
    // Neither the failed creation nor the failed read may reset the module's values: the 500 set
    // beforehand stays.
    EXPECT_EQ(adi.values[0], 500);
    EXPECT_EQ(adi.view.address, nullptr);
}

}  // namespace

// The animated preview, read back with giflib: frames store only what
// changed, and a frame that changes nothing lengthens the one before.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "bench/output/GifWriter.h"

using namespace bench;

namespace {

// Entry i of delays and of areas belongs to frame i. All fields keep their empty defaults when the
// file cannot be read.
struct Decoded {
    int frames = 0;
    std::vector<int> delays;  // hundredths
    std::vector<GifImageDesc> areas;
};

// Reports an unreadable file with ADD_FAILURE because gtest's fatal assertions need a void
// function. The caller gets zero frames and stops at its own check of the count.
Decoded Decode(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    Decoded decoded;
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot read " << path;
        // A file that opened but could not be slurped still has a handle to close; after a failed
        // open gif is null.
        if (gif != nullptr) DGifCloseFile(gif, &error);
        return decoded;
    }
    decoded.frames = gif->ImageCount;
    for (int i = 0; i < gif->ImageCount; ++i) {
        // Zeroed first, so a frame without a graphics control extension reads as delay 0 instead
        // of an indeterminate value.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        decoded.delays.push_back(control.DelayTime);
        decoded.areas.push_back(gif->SavedImages[i].ImageDesc);
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

TEST(GifWriter, StoresChangedRectanglesAndMergesStillFrames) {
    const std::string path = (std::filesystem::path(RUN_TEST_DIR) / "writer.gif").string();
    std::filesystem::create_directories(RUN_TEST_DIR);
    Result<std::unique_ptr<GifWriter>> writer = GifWriter::Create(path, 40, 30);
    ASSERT_TRUE(writer.ok()) << writer.message();
    Canvas frame(40, 30, Rgba{10, 20, 30, 255});
    ASSERT_TRUE((*writer)->Add(frame, 10).ok());
    ASSERT_TRUE((*writer)->Add(frame, 10).ok());  // nothing changed: the first frame lasts 20
    // Changes x 5 to 7 and y 6 to 7, so the second stored frame is 3 by 2 at 5, 6.
    frame.Fill(PixelRect{5, 6, 3, 2}, Rgba{250, 0, 0, 255});
    ASSERT_TRUE((*writer)->Add(frame, 7).ok());
    ASSERT_TRUE((*writer)->Finish().ok());

    const Decoded decoded = Decode(path);
    // Fatal, because areas[0] and areas[1] are read below.
    ASSERT_EQ(decoded.frames, 2);
    EXPECT_EQ(decoded.delays, (std::vector<int>{20, 7}));
    EXPECT_EQ(decoded.areas[0].Width, 40);
    EXPECT_EQ(decoded.areas[1].Left, 5);
    EXPECT_EQ(decoded.areas[1].Top, 6);
    EXPECT_EQ(decoded.areas[1].Width, 3);
    EXPECT_EQ(decoded.areas[1].Height, 2);
}

TEST(GifWriter, RefusesAFrameOfAnotherSize) {
    const std::string path = (std::filesystem::path(RUN_TEST_DIR) / "sizes.gif").string();
    std::filesystem::create_directories(RUN_TEST_DIR);
    Result<std::unique_ptr<GifWriter>> writer = GifWriter::Create(path, 40, 30);
    ASSERT_TRUE(writer.ok()) << writer.message();
    // One column too many is enough to be refused.
    EXPECT_FALSE((*writer)->Add(Canvas(41, 30), 10).ok());
}

TEST(GifWriter, NamesAFolderItCannotWriteInto) {
    Result<std::unique_ptr<GifWriter>> writer = GifWriter::Create("/nonexistent-folder/preview.gif", 4, 4);
    ASSERT_FALSE(writer.ok());
    // The message has to hold the path, which tells the user which output failed.
    EXPECT_NE(writer.message().find("/nonexistent-folder/preview.gif"), std::string::npos) << writer.message();
}

}  // namespace

// The example aircraft panel we ship as data: its panel file reads, each
// window's background is there, readable and as large as the window's
// size_mm, the two windows exercise both bitmap formats, and every gauge
// line whose size is written lies inside its window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/panel/PanelFile.h"
#include "bench/render/BmpImage.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

const fs::path kFolder = EXAMPLE_PANEL_DIR;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PanelFile ExamplePanel() {
    Result<PanelFile> file = ParsePanelFile(ReadWhole(kFolder / "panel.cfg"), "panel.cfg");
    EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.message());
    return file.ok() ? std::move(file.value()) : PanelFile{};
}

TEST(ExamplePanel, ReadsAsUsersWriteIt) {
    const std::string text = ReadWhole(kFolder / "panel.cfg");
    EXPECT_NE(text.find("\r\n"), std::string::npos) << "CR LF line ends, as Notepad writes them";
    const PanelFile file = ExamplePanel();
    EXPECT_TRUE(file.notes.empty());
    ASSERT_EQ(file.windows.size(), 2u);
    EXPECT_EQ(file.windows[0].title, "Main Panel");
    EXPECT_EQ(file.windows[1].title, "Radio Stack");
    EXPECT_GE(file.windows[0].gauges.size(), 12u) << "our ADI among a dozen of the aircraft's gauges";
    const PanelGaugeLine& radio = file.windows[1].gauges.at(0);
    EXPECT_EQ(radio.module, "qv737_Radio");
    ASSERT_TRUE(radio.size && radio.size->height);
    // The radio stack is 458 x 1225: half of it, rounded down.
    EXPECT_EQ(radio.size->width, 458 / 2);
    EXPECT_EQ(*radio.size->height, 1225 / 2);
}

TEST(ExamplePanel, EachWindowHasItsBackgroundAtItsSize) {
    const PanelFile file = ExamplePanel();
    const int expectedBits[] = {8, 24};  // the main panel in a colour table, the radio's bezel in full colour
    ASSERT_EQ(file.windows.size(), std::size(expectedBits));
    for (size_t i = 0; i < file.windows.size(); ++i) {
        const PanelWindow& window = file.windows[i];
        SCOPED_TRACE(window.section);
        const fs::path bitmap = kFolder / window.background;
        const std::string bytes = ReadWhole(bitmap);
        ASSERT_GT(bytes.size(), 30u);
        EXPECT_EQ(static_cast<uint8_t>(bytes[28]), expectedBits[i]);
        Result<Canvas> image = ReadBmpFile(bitmap.string());
        ASSERT_TRUE(image.ok()) << image.message();
        ASSERT_TRUE(window.sizeMm && window.sizeMm->height);
        EXPECT_EQ(image->width(), window.sizeMm->width);
        EXPECT_EQ(image->height(), *window.sizeMm->height);
        for (const PanelGaugeLine& gauge : window.gauges) {
            if (!gauge.size || !gauge.size->height) continue;
            EXPECT_GE(gauge.position.x, 0) << gauge.key;
            EXPECT_GE(gauge.position.y, 0) << gauge.key;
            EXPECT_LE(gauge.position.x + gauge.size->width, window.sizeMm->width) << gauge.key;
            EXPECT_LE(gauge.position.y + *gauge.size->height, *window.sizeMm->height) << gauge.key;
        }
    }
}

}  // namespace

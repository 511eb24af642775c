// A panel file's windows on the bench's canvas and the module files its
// lines name, over a gauges folder of empty stand-in files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bench/panel/PanelLayout.h"

namespace fs = std::filesystem;

namespace {

class PanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: CTest runs the tests side by side.
        gauges = fs::path(RUN_TEST_DIR) / "layout-gauges" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(gauges);
        for (const char* module : {"Vrex_Blue_ADI.so", "Vrex_Grey_ADI.so", "tan/qv737_Radio.so", "grey/qv737_Radio.so"}) {
            fs::create_directories((gauges / module).parent_path());
            std::ofstream(gauges / module) << "stand-in";
        }
    }

    Result<PanelLayout> LayOut(const std::string& text, const std::string& skin = "tan") {
        Result<PanelFile> file = ParsePanelFile(text, "panel.cfg");
        if (!file) return file.error();
        return LayOutPanelFile(*file, gauges.string(), skin);
    }

    fs::path gauges;
};

constexpr const char* kTwoWindows =
    "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\n"
    "[Window01]\nsize_mm=458,1225\ngauge00=qv737_Radio!qv737_Radio, 0, 0, 458, 1225\n"
    "[Window02]\nsize_mm=300,300\ngauge00=Vrex_Grey_ADI!Vrex_ADI, 20, 30\n";

TEST_F(PanelLayoutTest, WindowsLieSideBySideInFileOrder) {
    Result<PanelLayout> layout = LayOut(kTwoWindows);
    ASSERT_TRUE(layout.ok()) << layout.message();
    struct Expected {
        const char* label;
        fs::path module;
        int32_t x;
        int32_t y;
        PixelRect window;
    };
    const Expected expected[] = {
        {"adi", gauges / "Vrex_Blue_ADI.so", 0, 0, {0, 0, 276, 258}},
        {"radio", gauges / "tan" / "qv737_Radio.so", 276 + kWindowGap, 0, {288, 0, 458, 1225}},
        {"Vrex_Grey_ADI", gauges / "Vrex_Grey_ADI.so", 288 + 458 + kWindowGap + 20, 30, {758, 0, 300, 300}},
    };
    ASSERT_EQ(layout->gauges.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].label);
        const GaugePlacement& placed = layout->gauges[i];
        EXPECT_EQ(placed.label, expected[i].label) << "a second ADI is named by its module";
        EXPECT_EQ(placed.modulePath, expected[i].module.string());
        EXPECT_EQ(placed.x, expected[i].x);
        EXPECT_EQ(placed.y, expected[i].y);
        ASSERT_TRUE(placed.check);
        EXPECT_EQ(placed.check->origin, "panel.cfg:" + std::to_string(3 * i + 3));
        EXPECT_EQ(placed.check->window.x, expected[i].window.x);
        EXPECT_EQ(placed.check->window.width, expected[i].window.width);
        EXPECT_EQ(placed.check->window.height, expected[i].window.height);
    }
    EXPECT_EQ(layout->gauges[0].check->gaugeName, "Vrex_ADI");
    EXPECT_FALSE(layout->gauges[0].check->size);
    ASSERT_TRUE(layout->gauges[1].check->size);
    EXPECT_EQ(layout->gauges[1].check->size->height, 1225);
    EXPECT_EQ(layout->windows.width, 758 + 300);
    EXPECT_EQ(layout->windows.height, 1225);
}

TEST_F(PanelLayoutTest, ModulesResolveInTheGaugesFolderThenTheRadioSkinsInAnyCase) {
    struct Case {
        const char* line;
        const char* skin;
        fs::path module;
    };
    const Case cases[] = {
        {"qv737_Radio!qv737_Radio, 0, 0", "grey", "grey/qv737_Radio.so"},
        {"QV737_RADIO!qv737_Radio, 0, 0", "tan", "tan/qv737_Radio.so"},
        {"vrex_blue_adi!Vrex_ADI, 0, 0", "tan", "Vrex_Blue_ADI.so"},
        {"Vrex_Grey_ADI, 0, 0", "tan", "Vrex_Grey_ADI.so"},
        {"qv737_radio, 0, 0, 458", "grey", "grey/qv737_Radio.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Result<PanelLayout> layout = LayOut(std::string("[Window00]\nsize_mm=9,9\ngauge00=") + c.line + "\n", c.skin);
        ASSERT_TRUE(layout.ok()) << layout.message();
        EXPECT_EQ(layout->gauges.at(0).modulePath, (gauges / c.module).string());
    }
}

// A one-name line names the module alone: the module's one gauge is taken,
// whatever it declares, and our modules' names give their kind.
TEST_F(PanelLayoutTest, AOneNameLineTakesTheModulesGaugeAndItsKind) {
    Result<PanelLayout> layout = LayOut(
        "[Window00]\nsize_mm=800,1300\ngauge00=QV737_Radio, 0, 0\ngauge01=Vrex_Blue_ADI, 470, 0\n"
        "gauge02=vrex_grey_adi, 470, 300\n");
    ASSERT_TRUE(layout.ok()) << layout.message();
    ASSERT_EQ(layout->gauges.size(), 3u);
    EXPECT_EQ(layout->gauges[0].label, "radio");
    EXPECT_EQ(layout->gauges[1].label, "adi");
    EXPECT_EQ(layout->gauges[2].label, "vrex_grey_adi") << "the second ADI is named by its module";
    for (const GaugePlacement& placed : layout->gauges) EXPECT_EQ(placed.check->gaugeName, "") << placed.label;
}

TEST_F(PanelLayoutTest, AMissingOrRepeatedModuleIsNamedWithItsLine) {
    struct Case {
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"[Window00]\nsize_mm=9,9\ngauge00=Vrex_Red_ADI!Vrex_ADI, 0, 0\n",
         "panel.cfg:3: no module 'Vrex_Red_ADI' in the gauges folder (looked for Vrex_Red_ADI.so in " + gauges.string() +
             " and in its tan folder)"},
        {"[Window00]\nsize_mm=9,9\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\n[Window01]\nsize_mm=9,9\n"
         "gauge00=vrex_blue_adi!Vrex_ADI, 0, 0\n",
         "panel.cfg:6: vrex_blue_adi is placed already (panel.cfg:3); the bench loads each module once"},
        {"[Window00]\nsize_mm=9,9\ngauge00=Vrex_Blue_ADI, 0, 0\ngauge01=vrex_blue_adi!Vrex_ADI, 0, 0\n",
         "panel.cfg:4: vrex_blue_adi is placed already (panel.cfg:3); the bench loads each module once"},
        {"[Window00]\nsize_mm=515\ngauge00=Vrex_Blue_ADI, 0, 0\n",
         "panel.cfg:1: [Window00] gives size_mm its width alone, and the bench does not yet take the height from the "
         "window's bitmap or gauges; give size_mm a width and a height"},
        {"[Window00]\nsize_mm=300,300\ngauge00=Vrex_Blue_ADI, -8, 0\n",
         "panel.cfg:3: gauge00 lies at -8,0, left of or above its window, and the bench does not yet draw gauges "
         "clipped by their window"},
    };
    for (const Case& c : cases) {
        Result<PanelLayout> layout = LayOut(c.text);
        ASSERT_FALSE(layout.ok()) << c.text;
        EXPECT_EQ(layout.message(), c.message);
    }
}

}  // namespace

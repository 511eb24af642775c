// A panel file's windows on the bench's canvas and the module files its
// lines name, over a gauges folder of empty stand-in files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bench/panel/PanelLayout.h"
#include "tests/bench/BmpFixture.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

// Lays out panel text against a folder of small text files named like modules, so a test sees
// which path, label and canvas position a gauge line yields without loading any module. SetUp
// writes the files before each test, LayOut parses a text and lays it out, and the two
// parameterised fixtures below derive from this class to check window faces and placeholders on
// the same folder.
class PanelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: CTest runs the tests side by side.
        gauges = fs::path(RUN_TEST_DIR) / "layout-gauges" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left here, since a leftover file would count as a module of
        // the folder. The folder takes the test's name without its suite, so test names must
        // differ between the suites built on this fixture. A parameterised case has a slash in its
        // name and gets a folder below its test's.
        fs::remove_all(gauges);
        // The radio stack lies only in the tan and grey skins' folders, so the skin decides which
        // of the two is found, and a skin such as black finds neither. The text in the files is no
        // loadable module; the layout only has to find them.
        for (const char* module : {"Vrex_Blue_ADI.so", "Vrex_Grey_ADI.so", "tan/qv737_Radio.so", "grey/qv737_Radio.so"}) {
            fs::create_directories((gauges / module).parent_path());
            std::ofstream(gauges / module) << "stand-in";
        }
    }

    // Lays out a panel given as text, which is never written to disk; "panel.cfg" is just the name
    // that messages and origins carry. A parse error comes back through the same Result as a
    // layout error, so a caller checks once.
    Result<PanelLayout> LayOut(const std::string& text, const std::string& skin = "tan") {
        Result<PanelFile> file = ParsePanelFile(text, "panel.cfg");
        if (!file) return file.error();
        return LayOutPanelFile(*file, gauges.string(), skin);
    }

    // Root of the module folder for the running test, set by SetUp; the expected module paths are
    // built from it.
    fs::path gauges;
};

constexpr const char* kTwoWindows =
    "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\n"
    "[Window01]\nsize_mm=458,1225\ngauge00=qv737_Radio!qv737_Radio, 0, 0, 458, 1225\n"
    "[Window02]\nsize_mm=300,300\ngauge00=Vrex_Grey_ADI!Vrex_ADI, 20, 30\n";

// Checks the running x of windows without a position: each starts a gap of 12 after the one before
// it, at 0, 276 + 12 = 288 and 288 + 458 + 12 = 758.
TEST_F(PanelLayoutTest, WindowsLieSideBySideInFileOrder) {
    Result<PanelLayout> layout = LayOut(kTwoWindows);
    ASSERT_TRUE(layout.ok()) << layout.message();
    struct Expected {
        const char* label;
        fs::path module;
        int32_t x;
        int32_t y;
        // The window's area on the canvas, while x and y above are the gauge's own place, which is
        // the window's corner plus the line's offset.
        PixelRect window;
    };
    // The third gauge shows the offset added: 758 + 20 = 778 across and 30 down. It is an ADI too,
    // but "adi" is already taken by the first, so its label falls back to the module's name.
    const Expected expected[] = {
        {"adi", gauges / "Vrex_Blue_ADI.so", 0, 0, {0, 0, 276, 258}},
        {"radio", gauges / "tan" / "qv737_Radio.so", 276 + kWindowGap, 0, {288, 0, 458, 1225}},
        {"Vrex_Grey_ADI", gauges / "Vrex_Grey_ADI.so", 288 + 458 + kWindowGap + 20, 30, {758, 0, 300, 300}},
    };
    // Stops the test on a wrong count, because the loop indexes the gauges by the expected rows.
    ASSERT_EQ(layout->gauges.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].label);
        const GaugePlacement& placed = layout->gauges[i];
        EXPECT_EQ(placed.label, expected[i].label) << "a second ADI is named by its module";
        EXPECT_EQ(placed.modulePath, expected[i].module.string());
        EXPECT_EQ(placed.x, expected[i].x);
        EXPECT_EQ(placed.y, expected[i].y);
        // Must hold before the lines below dereference check.
        ASSERT_TRUE(placed.check);
        EXPECT_EQ(placed.check->origin, "panel.cfg:" + std::to_string(3 * i + 3));
        // The check carries an index into faces, not the window's number in the file; at() throws
        // on a bad index, which fails the test instead of reading past the end.
        EXPECT_EQ(layout->faces.at(placed.check->face).area.x, expected[i].window.x);
        EXPECT_EQ(layout->faces.at(placed.check->face).area.width, expected[i].window.width);
        EXPECT_EQ(layout->faces.at(placed.check->face).area.height, expected[i].window.height);
    }
    EXPECT_EQ(layout->gauges[0].check->gaugeName, "Vrex_ADI");
    // A line without a width and height leaves the size empty rather than zero, so a reader of it
    // can tell "not given" from a given value.
    EXPECT_FALSE(layout->gauges[0].check->size);
    ASSERT_TRUE(layout->gauges[1].check->size);
    EXPECT_EQ(layout->gauges[1].check->size->height, 1225);
    // The canvas ends at the last window's right edge, 758 + 300 = 1058, with no gap after it, and
    // is as tall as the tallest window, the largest of 258, 1225 and 300.
    EXPECT_EQ(layout->windows.width, 758 + 300);
    EXPECT_EQ(layout->windows.height, 1225);
}

TEST_F(PanelLayoutTest, ModulesResolveInTheGaugesFolderThenTheRadioSkinsInAnyCase) {
    struct Case {
        const char* line;
        const char* skin;
        fs::path module;
    };
    // The expected path has the file's own spelling, not the line's: QV737_RADIO under tan must
    // give tan/qv737_Radio.so, since a case-sensitive file system would not open the other. The
    // ADI cases lie in the gauges folder itself and so need no skin.
    const Case cases[] = {
        {"qv737_Radio!qv737_Radio, 0, 0", "grey", "grey/qv737_Radio.so"},
        {"QV737_RADIO!qv737_Radio, 0, 0", "tan", "tan/qv737_Radio.so"},
        {"vrex_blue_adi!Vrex_ADI, 0, 0", "tan", "Vrex_Blue_ADI.so"},
        {"Vrex_Grey_ADI, 0, 0", "tan", "Vrex_Grey_ADI.so"},
        {"qv737_radio, 0, 0, 458", "grey", "grey/qv737_Radio.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The window's 9 x 9 is only there to make the text complete; a gauge wider than its
        // window, like the one of 458, is still laid out.
        Result<PanelLayout> layout = LayOut(std::string("[Window00]\nsize_mm=9,9\ngauge00=") + c.line + "\n", c.skin);
        ASSERT_TRUE(layout.ok()) << layout.message();
        EXPECT_EQ(layout->gauges.at(0).modulePath, (gauges / c.module).string());
    }
}

// A one-name line names the module alone: the module's one gauge is taken,
// whatever it declares, and our modules' names give their kind.
TEST_F(PanelLayoutTest, AOneNameLineTakesTheModulesGaugeAndItsKind) {
    // The kind is matched without regard to case, so QV737_Radio still becomes "radio". Where the
    // label falls back to the module's name it keeps the line's spelling, vrex_grey_adi, though
    // the file is Vrex_Grey_ADI.so.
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

// Compares whole messages, because the line numbers and the suggested names in them are what a
// user corrects the panel by.
TEST_F(PanelLayoutTest, ARepeatedModuleOrAPanelOfNoGaugeOfOursIsRefused) {
    struct Case {
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"[Window00]\nsize_mm=9,9\ngauge00=Vrex_Red_ADI!Vrex_ADI, 0, 0\ngauge01=Cessna!Clock, 0, 0\n"
         "gauge02=vrex_red_adi, 5, 5\n",
         "panel.cfg: none of the panel's gauges is in the gauges folder " + gauges.string() +
             ": Vrex_Red_ADI (lines 3, 5; did you mean Vrex_Grey_ADI?), Cessna (line 4)"},
        {"[Window00]\nsize_mm=9,9\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\n[Window01]\nsize_mm=9,9\n"
         "gauge00=vrex_blue_adi!Vrex_ADI, 0, 0\n",
         "panel.cfg:6: vrex_blue_adi is placed already (panel.cfg:3); the bench loads each module once"},
        {"[Window00]\nsize_mm=9,9\ngauge00=Vrex_Blue_ADI, 0, 0\ngauge01=vrex_blue_adi!Vrex_ADI, 0, 0\n",
         "panel.cfg:4: vrex_blue_adi is placed already (panel.cfg:3); the bench loads each module once"},
        {"[Window00]\nsize_mm=9,9\ngauge00=qv737_Radio, 0, 0\ngauge01=Vrex_Grey_ADI, 0, 0\n"
         "gauge02=Vrex_Blue_ADI, 0, 0\ngauge03=VREX_GREY_ADI, 0, 0\n",
         "panel.cfg:6: VREX_GREY_ADI is placed already (panel.cfg:4); the bench loads each module once"},
    };
    for (const Case& c : cases) {
        Result<PanelLayout> layout = LayOut(c.text);
        ASSERT_FALSE(layout.ok()) << c.text;
        EXPECT_EQ(layout.message(), c.message);
    }
}

}  // namespace

namespace {

// One panel text and the faces it must give. A window that is left out has no entry, and
// backgrounds needs one entry for each of areas, since the test walks both with one index.
struct FaceCase {
    const char* name;
    const char* text;
    std::vector<PixelRect> areas;   // every window's, in file order
    std::vector<bool> backgrounds;  // whether each has its bitmap
    std::vector<std::string> notes;
};

// Takes WithParamInterface rather than TestWithParam, which would bring in ::testing::Test a
// second time beside the one PanelLayoutTest has.
class PanelFacesTest : public PanelLayoutTest, public ::testing::WithParamInterface<FaceCase> {};

// The panel folder holds panel.cfg and a 200 x 100 bitmap, named in another case.
TEST_P(PanelFacesTest, WindowsTakeTheirSizeBitmapAndPlace) {
    const FaceCase& c = GetParam();
    const fs::path folder = gauges / "aircraft";
    fs::create_directories(folder);
    ASSERT_TRUE(WriteBmp24(folder / "Panel_Main.BMP", Canvas(200, 100, Rgba{128, 128, 128, 255})).ok());
    // The panel file itself is not written; its path is given so that the layout has a folder to
    // look for the backgrounds in.
    Result<PanelFile> file = ParsePanelFile(c.text, (folder / "panel.cfg").string());
    ASSERT_TRUE(file.ok()) << file.message();
    Result<PanelLayout> layout = LayOutPanelFile(*file, gauges.string(), "tan");
    ASSERT_TRUE(layout.ok()) << layout.message();
    // Comes before the loop because both lists are indexed together, and it is what catches a
    // window wrongly kept or left out.
    ASSERT_EQ(layout->faces.size(), c.areas.size());
    for (size_t i = 0; i < c.areas.size(); ++i) {
        SCOPED_TRACE("window " + std::to_string(i));
        const PixelRect& area = layout->faces[i].area;
        EXPECT_EQ(area.x, c.areas[i].x);
        EXPECT_EQ(area.y, c.areas[i].y);
        EXPECT_EQ(area.width, c.areas[i].width);
        EXPECT_EQ(area.height, c.areas[i].height);
        // A face without a bitmap holds a canvas of width 0.
        EXPECT_EQ(layout->faces[i].background.width() > 0, c.backgrounds[i]);
    }
    std::vector<std::string> notes;
    const std::string prefix = (folder / "panel.cfg").string();
    // The notes start with the full path of this test's folder, which differs by machine and case.
    // rfind from position 0 matches only at the start, so a note without that prefix stays whole
    // and shows up in the comparison.
    for (std::string note : layout->notes) notes.push_back(note.rfind(prefix, 0) == 0 ? "F" + note.substr(prefix.size()) : note);
    EXPECT_EQ(notes, c.notes);
}

// The heights follow from the 200 x 100 bitmap: 500 wide gives 250, and 301 gives 150.5, rounded
// up to 151. Without a bitmap the lowest gauge edge counts, 40 + 60 = 100. In the position case, 0
// and 6 share the left column, 70 wide by its widest window, so 2 and 8 start at 70 + 12 = 82, and
// the window without a position comes after both, at 82 + 100 + 12 = 194. A title strip is 16
// high, so the radio window lies at 16 + 50 + 12 + 16 = 94.
INSTANTIATE_TEST_SUITE_P(
    Windows, PanelFacesTest,
    ::testing::Values(
        FaceCase{"BitmapFoundInAnyCase", "[Window00]\nsize_mm=300,300\nfile=panel_main.bmp\ngauge00=Vrex_Blue_ADI, 0, 0\n",
                 {{0, 0, 300, 300}}, {true}, {}},
        FaceCase{"OneValueTakesTheBitmapsAspect", "[Window00]\nsize_mm=500\nfile=panel_main.bmp\ngauge00=Vrex_Blue_ADI, 0, 0\n",
                 {{0, 0, 500, 250}}, {true},
                 {"F:1: [Window00] gives size_mm its width alone; its height, 250, follows its background's aspect"}},
        FaceCase{"OneValueRoundsTheBitmapsAspect", "[Window00]\nsize_mm=301\nfile=panel_main.bmp\ngauge00=Vrex_Blue_ADI, 0, 0\n",
                 {{0, 0, 301, 151}}, {true},
                 {"F:1: [Window00] gives size_mm its width alone; its height, 151, follows its background's aspect"}},
        FaceCase{"OneValueWithoutBitmapTakesItsGaugesExtent",
                 "[Window00]\nsize_mm=500\ngauge00=Vrex_Blue_ADI, 0, 0\ngauge01=Stock, 10, 40, 30, 60\n",
                 {{0, 0, 500, 100}}, {false},
                 {"F:1: [Window00] gives size_mm its width alone and has no background; its height is the extent of "
                  "its gauges",
                  "F: 1 gauge of modules not in the gauges folder is drawn as placeholders: Stock (line 4)"}},
        FaceCase{"MissingBitmapIsANote", "[Window00]\nsize_mm=300,300\nfile=nowhere.bmp\ngauge00=Vrex_Blue_ADI, 0, 0\n",
                 {{0, 0, 300, 300}}, {false},
                 {"F:1: [Window00]: the background nowhere.bmp is drawn as an outline: not in the panel's folder"}},
        FaceCase{"PositionsMakeColumnsByRowAndTheRestColumnsAfter",
                 "[Window00]\nsize_mm=100,50\nposition=8\ngauge00=Vrex_Blue_ADI, 0, 0\n"
                 "[Window01]\nsize_mm=70,80\nposition=6\n"
                 "[Window02]\nsize_mm=30,20\n"
                 "[Window03]\nsize_mm=40,10\nposition=0\n"
                 "[Window04]\nsize_mm=60,10\nposition=2\n",
                 {{70 + 12, 10 + 12, 100, 50}, {0, 10 + 12, 70, 80}, {70 + 12 + 100 + 12, 0, 30, 20}, {0, 0, 40, 10},
                  {70 + 12, 0, 60, 10}},
                 {false, false, false, false, false}, {}},
        // A title stands in a strip above a window drawn as an outline, so
        // the window and those under it in its column move down by its
        // height; a window with a bitmap and one without a title keep none.
        FaceCase{"TitledOutlinesTakeAStripAboveThemInTheirColumn",
                 "[Window Titles]\nWindow00=Main\nWindow01=Radio\nWindow02=Picture\n"
                 "[Window00]\nsize_mm=100,50\nposition=0\ngauge00=Vrex_Blue_ADI, 0, 0\n"
                 "[Window01]\nsize_mm=70,80\nposition=3\n"
                 "[Window02]\nsize_mm=30,20\nfile=panel_main.bmp\n"
                 "[Window03]\nsize_mm=40,10\n",
                 {{0, 16, 100, 50}, {0, 16 + 50 + 12 + 16, 70, 80}, {100 + 12, 0, 30, 20}, {100 + 12 + 30 + 12, 0, 40, 10}},
                 {false, false, true, false}, {}},
        FaceCase{"TheTitleOfAWindowWhoseBitmapIsMissingTakesAStrip",
                 "[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=100,50\nfile=nowhere.bmp\ngauge00=Vrex_Blue_ADI, 0, 0\n",
                 {{0, 16, 100, 50}}, {false},
                 {"F:3: [Window00]: the background nowhere.bmp is drawn as an outline: not in the panel's folder"}},
        // A window with a bitmap alone is drawn at the bitmap's size; without
        // a bitmap to draw there is nothing of it to show.
        FaceCase{"APictureAloneTakesItsBitmapsSize",
                 "[Window00]\nsize_mm=300,300\ngauge00=Vrex_Blue_ADI, 0, 0\n[Window01]\nfile=Panel_Main.bmp\n"
                 "[Window02]\nposition=2\n",
                 {{0, 0, 300, 300}, {300 + 12, 0, 200, 100}}, {false, true},
                 {"F:4: [Window01] has a background but no size_mm and no gauges; it is drawn at its background's size, "
                  "200 x 100"}},
        FaceCase{"APictureAloneWhoseBitmapIsMissingIsLeftOut",
                 "[Window00]\nsize_mm=300,300\ngauge00=Vrex_Blue_ADI, 0, 0\n[Window01]\nfile=nowhere.bmp\n",
                 {{0, 0, 300, 300}}, {false},
                 {"F:4: [Window01] has no size_mm and its background nowhere.bmp cannot be drawn (not in the panel's "
                  "folder); the window is left out"}}),
    [](const ::testing::TestParamInfo<FaceCase>& row) { return std::string(row.param.name); });

struct PlaceholderCase {
    const char* name;
    const char* line;
    const char* lineName;  // the placeholder's, as its label and the live window show it
    // In canvas coordinates, so the second window's left edge, 100 + 12 = 112, is already added to
    // the line's offset.
    PixelRect area;
};

class PlaceholderTest : public PanelLayoutTest, public ::testing::WithParamInterface<PlaceholderCase> {};

// The window lies second, right of a 100 x 100 one.
TEST_P(PlaceholderTest, AMissingModuleBecomesABoxWhereItsLinePutsIt) {
    const PlaceholderCase& c = GetParam();
    Result<PanelLayout> layout = LayOut(std::string("[Window00]\nsize_mm=100,100\ngauge00=Vrex_Blue_ADI, 0, 0\n"
                                                    "[Window01]\nsize_mm=300,300\ngauge00=") + c.line + "\n");
    ASSERT_TRUE(layout.ok()) << layout.message();
    // The first window's ADI is needed: a panel with none of its modules in the folder is refused,
    // and no placeholder would be seen.
    ASSERT_EQ(layout->gauges.size(), 1u);
    ASSERT_EQ(layout->placeholders.size(), 1u);
    const Placeholder& placeholder = layout->placeholders[0];
    EXPECT_EQ(placeholder.name, c.lineName);
    EXPECT_EQ(placeholder.line, 6);
    // Faces are counted from 0, so 1 is the second window.
    EXPECT_EQ(placeholder.face, 1u);
    EXPECT_EQ(placeholder.area.x, c.area.x);
    EXPECT_EQ(placeholder.area.y, c.area.y);
    EXPECT_EQ(placeholder.area.width, c.area.width);
    EXPECT_EQ(placeholder.area.height, c.area.height);
    // The note names the module alone, even where the placeholder's own name has the gauge after
    // the bang.
    EXPECT_EQ(layout->notes, std::vector<std::string>{
        "panel.cfg: 1 gauge of modules not in the gauges folder is drawn as placeholders: Cessna (line 6)"});
}

// An offset of 10 gives x = 112 + 10 = 122. A lone width serves as the height too, so 40 becomes
// 40 x 40, and no size at all gives the fixed marker square. Spaces around the bang and the commas
// are dropped from the name. Negative offsets are not clamped: -8 and -4 give 112 - 8 = 104 and
// -4, above the canvas's top edge.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlaceholderTest,
    ::testing::Values(PlaceholderCase{"WithoutSizeAMarker", "Cessna!Clock, 10, 20", "Cessna!Clock", {122, 20, kMarkerSide, kMarkerSide}},
                      PlaceholderCase{"WidthAloneASquare", "Cessna, 10, 20, 40", "Cessna", {122, 20, 40, 40}},
                      PlaceholderCase{"WidthAndHeight", "Cessna!Airspeed, 10, 20, 40, 30", "Cessna!Airspeed", {122, 20, 40, 30}},
                      PlaceholderCase{"SpacesAroundTheBang", "Cessna ! Fuel_Quantity , 10, 20", "Cessna!Fuel_Quantity",
                                      {122, 20, kMarkerSide, kMarkerSide}},
                      PlaceholderCase{"NegativeOffset", "Cessna, -8, -4, 40, 30", "Cessna", {104, -4, 40, 30}}),
    [](const ::testing::TestParamInfo<PlaceholderCase>& row) { return std::string(row.param.name); });

// A module one or two letters from one of ours, or from a module in the
// gauges folder, is offered beside its placeholder's note.
TEST_F(PanelLayoutTest, AMisspeltModuleIsOfferedTheNameItMisspells) {
    // A module that is none of ours, to show that the suggestions also draw on what lies in the
    // folder.
    std::ofstream(gauges / "Stock_Compass.so") << "stand-in";
    struct Case {
        const char* line;    // after "gauge01="
        const char* skin;
        std::string listed;  // the module in the placeholders' note
    };
    // The cases lie on both sides of the limit. Raido has two letters wrong, and Compuss2 has one
    // changed and one added, so both get an offer; Stck_Cmpss2 lacks three letters and has one too
    // many, so it gets none. The offer is spelt as the module is, whatever the case of the line.
    const Case cases[] = {
        {"qv737_Raido, 0, 0", "tan", "qv737_Raido (line 4; did you mean qv737_Radio?)"},
        {"QV737_RADI!qv737_Radio, 0, 0", "tan", "QV737_RADI (line 4; did you mean qv737_Radio?)"},
        {"Vrex_Gray_ADI, 0, 0", "tan", "Vrex_Gray_ADI (line 4; did you mean Vrex_Grey_ADI?)"},
        {"Stock_Compas, 0, 0", "tan", "Stock_Compas (line 4; did you mean Stock_Compass?)"},
        {"Stock_Compuss2, 0, 0", "tan", "Stock_Compuss2 (line 4; did you mean Stock_Compass?)"},
        {"Stck_Cmpss2, 0, 0", "tan", "Stck_Cmpss2 (line 4)"},
        {"Cessna!Airspeed, 0, 0", "tan", "Cessna (line 4)"},
        // The radio stack where the skin's folder lacks it is ours, not a slip.
        {"qv737_Radio, 0, 0", "black", "qv737_Radio (line 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Result<PanelLayout> layout =
            LayOut(std::string("[Window00]\nsize_mm=300,300\ngauge00=Vrex_Blue_ADI, 0, 0\ngauge01=") + c.line + "\n", c.skin);
        ASSERT_TRUE(layout.ok()) << layout.message();
        // Comparing the whole list also proves that the suggestion is part of the one note and
        // does not add a second.
        EXPECT_EQ(layout->notes, std::vector<std::string>{"panel.cfg: 1 gauge of modules not in the gauges folder is drawn "
                                                          "as placeholders: " + c.listed});
    }
}

TEST_F(PanelLayoutTest, SeveralMissingModulesMakeOneNoteAndAGaugeMayLieOutsideItsWindow) {
    Result<PanelLayout> layout = LayOut(
        "[Window00]\nsize_mm=300,300\ngauge00=Cessna, 0, 0\ngauge01=Vrex_Blue_ADI, -8, 250\ngauge02=Clock, 5, 5\n"
        "gauge03=cessna!Fuel, 9, 9\n");
    ASSERT_TRUE(layout.ok()) << layout.message();
    EXPECT_EQ(layout->notes, std::vector<std::string>{"panel.cfg: 3 gauges of modules not in the gauges folder are drawn "
                                                      "as placeholders: Cessna (lines 3, 6), Clock (line 5)"});
    ASSERT_EQ(layout->gauges.size(), 1u);
    // The window lies at 0, 0, so these are the line's offsets unchanged; a negative one is
    // neither clamped nor refused.
    EXPECT_EQ(layout->gauges[0].x, -8);
    EXPECT_EQ(layout->gauges[0].y, 250);
}

}  // namespace

// The panel configuration file as the bench reads it: what good files give,
// and one message with file and line for each kind of fault.
#include <gtest/gtest.h>

#include "bench/panel/PanelFile.h"

namespace {

PanelFile Parsed(const std::string& text) {
    Result<PanelFile> file = ParsePanelFile(text, "panel.cfg");
    EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.message());
    return file.ok() ? std::move(file.value()) : PanelFile{};
}

TEST(PanelFile, ReadsWindowsAndGaugeLinesInFileOrder) {
    const PanelFile file = Parsed(
        "// two windows\n"
        "[Window Titles]\n"
        "Window00=ADI\n"
        "[Window00]\n"
        "size_mm=276,258\n"
        "gauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0, 276, 258\n"
        "[Window01]\n"
        "size_mm = 458 , 1225\n"
        "gauge00 = qv737_Radio!qv737_Radio,5,7  // no size\n");
    ASSERT_EQ(file.windows.size(), 2u);
    const PanelWindow& adi = file.windows[0];
    EXPECT_EQ(adi.section, "Window00");
    EXPECT_EQ(adi.line, 4);
    ASSERT_TRUE(adi.sizeMm);
    EXPECT_EQ(adi.sizeMm->width, 276);
    EXPECT_EQ(adi.sizeMm->height, 258);
    ASSERT_EQ(adi.gauges.size(), 1u);
    EXPECT_EQ(adi.gauges[0].module, "Vrex_Blue_ADI");
    EXPECT_EQ(adi.gauges[0].gaugeName, "Vrex_ADI");
    ASSERT_TRUE(adi.gauges[0].size);
    EXPECT_EQ(adi.gauges[0].size->width, 276);
    EXPECT_EQ(adi.gauges[0].line, 6);

    const PanelGaugeLine& radio = file.windows[1].gauges.at(0);
    EXPECT_EQ(file.windows[1].sizeMm->height, 1225);
    EXPECT_EQ(radio.key, "gauge00");
    EXPECT_EQ(radio.module, "qv737_Radio");
    EXPECT_EQ(radio.position.x, 5);
    EXPECT_EQ(radio.position.y, 7);
    EXPECT_FALSE(radio.size);
}

TEST(PanelFile, TakesTheSimulatorsSpellings) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"CR LF line ends", "[Window00]\r\nsize_mm=10,10\r\ngauge00=a!b, 1, 2\r\n"},
        {"a byte order mark", "\xEF\xBB\xBF[Window00]\nsize_mm=10,10\ngauge00=a!b, 1, 2\n"},
        {"any case in sections and keys", "[WINDOW00]\nSize_MM=10,10\nGAUGE00=a!b, 1, 2\n"},
        {"; comments and blank lines", "[Window00]  ; trailing\nsize_mm=10,10\ngauge00=a!b, 1, 2 ; x\n; a comment\n\n"},
        {"// comments after a value", "[Window00]\nsize_mm=10,10 // pixels\ngauge00=a!b, 1, 2// here\n"},
    };
    for (const Case& c : cases) {
        Result<PanelFile> file = ParsePanelFile(c.text, "panel.cfg");
        ASSERT_TRUE(file.ok()) << c.what << ": " << file.message();
        ASSERT_EQ(file->windows.size(), 1u) << c.what;
        ASSERT_EQ(file->windows[0].gauges.size(), 1u) << c.what;
        const PanelGaugeLine& gauge = file->windows[0].gauges[0];
        EXPECT_EQ(gauge.module + "!" + gauge.gaugeName, "a!b") << c.what;
        EXPECT_EQ(gauge.position.y, 2) << c.what;
        EXPECT_EQ(gauge.line, 3) << c.what;
        EXPECT_EQ(file->windows[0].sizeMm->width, 10) << c.what;
    }
}

TEST(PanelFile, NamesWhatItLeavesAloneInOneLine) {
    const PanelFile file = Parsed(
        "[Window Titles]\nWindow00=Main\n"
        "[Window00]\nsize_mm=10,10\nposition=6\nvisible=1\nident=MAIN_PANEL\ngauge00=a!b, 0, 0\n"
        "[Window01]\nsize_mm=10,10\nPosition=2\n"
        "[Views]\nview_forward_windows=0\n");
    EXPECT_EQ(IgnoredNote(file),
              "panel.cfg: the bench uses the windows' size_mm and gauge lines; it leaves alone [Window Titles], position, "
              "visible, ident, [Views]");
    EXPECT_EQ(IgnoredNote(Parsed("[Window00]\nsize_mm=1,1\ngauge00=a!b,0,0\n")), "") << "nothing to note";
}

TEST(PanelFile, FaultsAreNamedWithFileAndLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"no '!'", "[Window00]\nsize_mm=9,9\ngauge00=Vrex_ADI, 0, 0\n",
         "panel.cfg:3: gauge00 takes <module>!<gauge name>, x, y[, width, height]; 'Vrex_ADI, 0, 0' has no '!' between "
         "module and gauge name"},
        {"four fields", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0, 5\n",
         "panel.cfg:3: gauge00 takes <module>!<gauge name>, x, y[, width, height]; 'a!b, 0, 0, 5' has 4 fields"},
        {"a word for x", "[Window00]\nsize_mm=9,9\ngauge01=a!b, left, 0\n",
         "panel.cfg:3: gauge01's position is two whole numbers from 0 to 32767, not 'left, 0'"},
        {"a negative position", "[Window00]\nsize_mm=9,9\ngauge00=a!b, -1, 0\n",
         "panel.cfg:3: gauge00's position is two whole numbers from 0 to 32767, not '-1, 0'"},
        {"a negative size", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0, -5, 5\n",
         "panel.cfg:3: gauge00's size is two whole numbers from 1 to 32767, not '-5, 5'"},
        {"a zero size", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0, 5, 0\n",
         "panel.cfg:3: gauge00's size is two whole numbers from 1 to 32767, not '5, 0'"},
        {"no gauge name", "[Window00]\nsize_mm=9,9\ngauge00=a! , 0, 0\n", "panel.cfg:3: gauge00 names no gauge after '!'"},
        {"a module up a folder", "[Window00]\nsize_mm=9,9\ngauge00=..!b, 0, 0\n",
         "panel.cfg:3: the module '..' must be a file name in the gauges folder: not empty, no folders, no '..', no drive"},
        {"a module in a folder", "[Window00]\nsize_mm=9,9\ngauge00=tan/qv737_Radio!b, 0, 0\n",
         "panel.cfg:3: the module 'tan/qv737_Radio' must be a file name in the gauges folder: not empty, no folders, no "
         "'..', no drive"},
        {"a module by backslashes", "[Window00]\nsize_mm=9,9\ngauge00=..\\..\\x!b, 0, 0\n",
         "panel.cfg:3: the module '..\\..\\x' must be a file name in the gauges folder: not empty, no folders, no '..', "
         "no drive"},
        {"an absolute module", "[Window00]\nsize_mm=9,9\ngauge00=C:x!b, 0, 0\n",
         "panel.cfg:3: the module 'C:x' must be a file name in the gauges folder: not empty, no folders, no '..', no drive"},
        {"no module", "[Window00]\nsize_mm=9,9\ngauge00=!b, 0, 0\n",
         "panel.cfg:3: the module '' must be a file name in the gauges folder: not empty, no folders, no '..', no drive"},
        {"a gauge key twice", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0\nGauge00=c!d, 0, 0\n",
         "panel.cfg:4: Gauge00 appears twice in [Window00] (first on line 3)"},
        {"a section twice", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0\n[window00]\n",
         "panel.cfg:4: the section [window00] appears twice (first on line 1)"},
        {"a bad size_mm", "[Window00]\nsize_mm=276\ngauge00=a!b, 0, 0\n",
         "panel.cfg:2: size_mm takes a width and a height, whole numbers from 1 to 32767, such as 276,258; not '276'"},
        {"no size_mm", "\n[Window00]\ngauge00=a!b, 0, 0\n",
         "panel.cfg:2: [Window00] places gauges but has no size_mm, which the bench lays its windows out by"},
        {"a key before any section", "gauge00=a!b, 0, 0\n", "panel.cfg:1: 'gauge00=a!b, 0, 0' comes before the first [section]"},
        {"a line without '='", "[Window00]\nsize_mm 9,9\n", "panel.cfg:2: expected [section] or key=value, not 'size_mm 9,9'"},
        {"an open section header", "[Window00\n", "panel.cfg:1: a section header ends with ']': '[Window00'"},
        {"a terminal escape, echoed escaped", "[Window00]\nsize_mm=\x1B[2J\n",
         "panel.cfg:2: size_mm takes a width and a height, whole numbers from 1 to 32767, such as 276,258; not "
         "'\\x1B[2J'"},
        {"a long line, echoed shortened", "[Window00]\nsize_mm 1111111111222222222233333333334444444444\n",
         "panel.cfg:2: expected [section] or key=value, not 'size_mm 11111111112222222222333333333344…'"},
        {"no gauge at all", "[Window00]\nsize_mm=9,9\n[Vcockpit01]\ngauge00=a!b, 0, 0\n",
         "panel.cfg: the panel file places no gauge (gaugeNN lines in [WindowNN] sections)"},
        {"an empty file", "", "panel.cfg: the panel file places no gauge (gaugeNN lines in [WindowNN] sections)"},
    };
    for (const Case& c : cases) {
        Result<PanelFile> file = ParsePanelFile(c.text, "panel.cfg");
        ASSERT_FALSE(file.ok()) << c.what;
        EXPECT_EQ(file.message(), c.message) << c.what;
    }
    // A NUL byte needs its text's length.
    Result<PanelFile> binary = ParsePanelFile(std::string("[Window00]\nsize_mm=9,9\0\n", 23), "panel.cfg");
    ASSERT_FALSE(binary.ok());
    EXPECT_EQ(binary.message(), "panel.cfg:2: the line holds a NUL byte; is this a text file?");
}

}  // namespace

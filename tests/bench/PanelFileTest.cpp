// The panel configuration file as the bench reads it: what good files give,
// and one message with file and line for each kind of fault.
#include <gtest/gtest.h>

#include "bench/panel/PanelFile.h"

using namespace bench;
using namespace frame;

namespace {

// Gives the file text under the fixed name panel.cfg, which is why expected messages and notes
// begin with that name. A parse failure is recorded without ending the test, and an empty
// PanelFile comes back, so a caller must check the window count or use at() before it reaches into
// the lists.
PanelFile Parsed(const std::string& text) {
    Result<PanelFile> file = ParsePanelFile(text, "panel.cfg");
    EXPECT_TRUE(file.ok()) << (file.ok() ? "" : file.message());
    // The result is local, so its value can be moved out instead of copied.
    return file.ok() ? std::move(file.value()) : PanelFile{};
}

// The one gauge line of a file of one window; none, a failure, otherwise.
std::optional<PanelGaugeLine> OnlyGaugeLine(const PanelFile& file) {
    // Returns a copy of the record, not a reference. One caller passes a temporary PanelFile that
    // is gone by the end of its statement, and a reference into it would dangle.
    if (file.windows.size() == 1 && file.windows[0].gauges.size() == 1) return file.windows[0].gauges[0];
    // ADD_FAILURE marks the test failed but lets it run on, so callers must test the optional
    // before using it; they skip to their next row.
    ADD_FAILURE() << "not one window of one gauge line";
    return std::nullopt;
}

// Checks position and size together. No width means the line must give no size at all, and height
// is then not looked at; a width with no height means the line gave a width alone.
void ExpectNumbers(const PanelGaugeLine& gauge, Point position, std::optional<int32_t> width, std::optional<int32_t> height) {
    EXPECT_EQ(gauge.position.x, position.x);
    EXPECT_EQ(gauge.position.y, position.y);
    // A failed ASSERT leaves only this helper, not the calling test. It has to stand before the
    // block below, which would otherwise dereference an empty width when the line has a size that
    // the row does not expect.
    ASSERT_EQ(gauge.size.has_value(), width.has_value());
    if (gauge.size) {
        EXPECT_EQ(gauge.size->width, *width);
        // Both sides are optionals, so a missing height equals only a missing height, and a given
        // one must match in value.
        EXPECT_EQ(gauge.size->height, height);
    }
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
    // Fatal on purpose: the lines below index both windows. [Window Titles] is a section of the
    // text too but adds no window to the list.
    ASSERT_EQ(file.windows.size(), 2u);
    const PanelWindow& adi = file.windows[0];
    EXPECT_EQ(adi.section, "Window00");
    EXPECT_EQ(adi.line, 4);
    ASSERT_TRUE(adi.sizeMm);
    EXPECT_EQ(adi.sizeMm->width, 276);
    EXPECT_EQ(adi.sizeMm->height, 258);
    EXPECT_EQ(adi.title, "ADI") << "from [Window Titles]";
    ASSERT_EQ(adi.gauges.size(), 1u);
    EXPECT_EQ(adi.gauges[0].module, "Vrex_Blue_ADI");
    EXPECT_EQ(adi.gauges[0].gaugeName, "Vrex_ADI");
    ASSERT_TRUE(adi.gauges[0].size);
    EXPECT_EQ(adi.gauges[0].size->width, 276);
    EXPECT_EQ(adi.gauges[0].line, 6);

    // No assertion on the second window's gauge count comes first, so at() is used: an empty list
    // throws, which the test framework reports as a failure, where plain indexing would be
    // undefined.
    const PanelGaugeLine& radio = file.windows[1].gauges.at(0);
    // The line reads "size_mm = 458 , 1225", so this also shows that blanks around '=' and the
    // comma are dropped.
    EXPECT_EQ(file.windows[1].sizeMm->height, 1225);
    EXPECT_EQ(file.windows[1].title, "") << "no title for Window01";
    EXPECT_EQ(radio.key, "gauge00");
    EXPECT_EQ(radio.module, "qv737_Radio");
    EXPECT_EQ(radio.position.x, 5);
    EXPECT_EQ(radio.position.y, 7);
    // Only x and y are given, so size stays empty instead of holding zeros. The comment after the
    // 7 must not count as a further field.
    EXPECT_FALSE(radio.size);
}

TEST(PanelFile, TakesTheSimulatorsSpellings) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"CR LF line ends", "[Window00]\r\nsize_mm=10,10\r\ngauge00=a!b, 1, 2\r\n"},
        {"CR line ends", "[Window00]\rsize_mm=10,10\rgauge00=a!b, 1, 2\r"},
        {"line ends mixed", "[Window00]\nsize_mm=10,10\r\ngauge00=a!b, 1, 2\r"},
        {"a byte order mark", "\xEF\xBB\xBF[Window00]\nsize_mm=10,10\ngauge00=a!b, 1, 2\n"},
        {"any case in sections and keys", "[WINDOW00]\nSize_MM=10,10\nGAUGE00=a!b, 1, 2\n"},
        {"; comments and blank lines", "[Window00]  ; trailing\nsize_mm=10,10\ngauge00=a!b, 1, 2 ; x\n; a comment\n\n"},
        {"// comments after a value", "[Window00]\nsize_mm=10,10 // pixels\ngauge00=a!b, 1, 2// here\n"},
        {"a key given again", "[Window00]\nsize_mm=10,10\ngauge00=a!b, 1, 2\nsize_mm=10,10\n"},
    };
    // A failed ASSERT in this loop ends the whole test, so the rows after it are not tried; the
    // row's name in the message tells which one stopped it.
    for (const Case& c : cases) {
        Result<PanelFile> file = ParsePanelFile(c.text, "panel.cfg");
        ASSERT_TRUE(file.ok()) << c.what << ": " << file.message();
        ASSERT_EQ(file->windows.size(), 1u) << c.what;
        ASSERT_EQ(file->windows[0].gauges.size(), 1u) << c.what;
        const PanelGaugeLine& gauge = file->windows[0].gauges[0];
        // Module and gauge name are joined again, so one comparison shows that the split at '!'
        // lost nothing and kept no blanks.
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
    // The names come in file order: keys of window sections by key, and a section that is not a
    // window by its header alone, so view_forward_windows is not listed. Position in [Window01] is
    // recognised in spite of its capital and is not listed either.
    EXPECT_EQ(IgnoredNote(file),
              "panel.cfg: the bench takes each window's size_mm, file, position, title and gauge lines; it leaves "
              "alone visible, ident, [Views]");
    // An empty string means there is nothing to tell, so a caller can test for that instead of
    // printing a note with an empty list.
    EXPECT_EQ(IgnoredNote(Parsed("[Window00]\nsize_mm=1,1\ngauge00=a!b,0,0\n")), "") << "nothing to note";

    // Without a number, neither names a window or a gauge.
    const PanelFile bare = Parsed("[Window00]\nsize_mm=10,10\ngauge00=a!b, 0, 0\ngauge=c, 0, 0\n"
                                  "[Window]\nsize_mm=10,10\ngauge00=d, 0, 0\n");
    // The gauge00 line inside [Window] is not listed by itself; the section's name stands for all
    // its lines.
    EXPECT_EQ(IgnoredNote(bare),
              "panel.cfg: the bench takes each window's size_mm, file, position, title and gauge lines; it leaves "
              "alone gauge, [Window]");
    // [Window] makes no window, so its gauge d is not read, and the line "gauge=c" adds no gauge
    // to [Window00]. One window with one gauge remains.
    ASSERT_EQ(bare.windows.size(), 1u);
    ASSERT_EQ(bare.windows[0].gauges.size(), 1u);
    EXPECT_EQ(bare.windows[0].gauges[0].module, "a");
}

// Each row holds one faulty text and the full message it must give. Faults that belong to one line
// carry its number; those of the whole file, such as placing no gauge, carry only the file name.
TEST(PanelFile, FaultsAreNamedWithFileAndLine) {
    struct Case {
        const char* what;
        const char* text;
        // Compared whole, not by a part of it, so a change to the parser's wording, quoting or
        // shortening has to be made in these rows as well.
        const char* message;
    };
    const Case cases[] = {
        {"one field", "[Window00]\nsize_mm=9,9\ngauge00=Vrex_ADI\n",
         "panel.cfg:3: gauge00 takes <module>[!<gauge name>], x, y[, width[, height]]; 'Vrex_ADI' has 1 field"},
        {"nothing after '='", "[Window00]\nsize_mm=9,9\ngauge00=\n",
         "panel.cfg:3: gauge00 takes <module>[!<gauge name>], x, y[, width[, height]]; nothing follows '='"},
        {"blanks after '='", "[Window00]\nsize_mm=9,9\ngauge00=  // none\n",
         "panel.cfg:3: gauge00 takes <module>[!<gauge name>], x, y[, width[, height]]; nothing follows '='"},
        {"two fields", "[Window00]\nsize_mm=9,9\ngauge00=a, 0\n",
         "panel.cfg:3: gauge00 takes <module>[!<gauge name>], x, y[, width[, height]]; 'a, 0' has 2 fields"},
        {"a decimal number without a whole part", "[Window00]\nsize_mm=9,9\ngauge00=a, .5, 0\n",
         "panel.cfg:3: gauge00's position is two whole numbers from -32767 to 32767, not '.5, 0'"},
        {"a number with two points", "[Window00]\nsize_mm=9,9\ngauge00=a, 1.2.3, 0\n",
         "panel.cfg:3: gauge00's position is two whole numbers from -32767 to 32767, not '1.2.3, 0'"},
        {"a sign twice", "[Window00]\nsize_mm=9,9\ngauge00=a, +-1, 0\n",
         "panel.cfg:3: gauge00's position is two whole numbers from -32767 to 32767, not '+-1, 0'"},
        {"a decimal past the range", "[Window00]\nsize_mm=9,9\ngauge00=a, 32768.0, 0\n",
         "panel.cfg:3: gauge00's position is two whole numbers from -32767 to 32767, not '32768.0, 0'"},
        {"a decimal size of nothing", "[Window00]\nsize_mm=9,9\ngauge00=a, 0, 0, 0.9\n",
         "panel.cfg:3: gauge00's size is a width and perhaps a height, whole numbers from 1 to 32767, not '0.9'"},
        {"a word for x", "[Window00]\nsize_mm=9,9\ngauge01=a!b, left, 0\n",
         "panel.cfg:3: gauge01's position is two whole numbers from -32767 to 32767, not 'left, 0'"},
        {"a position off any screen", "[Window00]\nsize_mm=9,9\ngauge01=a, 0, -32768\n",
         "panel.cfg:3: gauge01's position is two whole numbers from -32767 to 32767, not '0, -32768'"},
        {"a negative size", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0, -5, 5\n",
         "panel.cfg:3: gauge00's size is a width and perhaps a height, whole numbers from 1 to 32767, not '-5, 5'"},
        {"a zero height", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0, 5, 0\n",
         "panel.cfg:3: gauge00's size is a width and perhaps a height, whole numbers from 1 to 32767, not '5, 0'"},
        {"a zero width alone", "[Window00]\nsize_mm=9,9\ngauge00=a, 0, 0, 0\n",
         "panel.cfg:3: gauge00's size is a width and perhaps a height, whole numbers from 1 to 32767, not '0'"},
        {"a trailing comma after the position", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0,\n",
         "panel.cfg:3: gauge00's size is a width and perhaps a height, whole numbers from 1 to 32767, not ''"},
        {"a one-name module with .gau", "[Window00]\nsize_mm=9,9\ngauge00=Vrex_Blue_ADI.gau, 0, 0\n",
         "panel.cfg:3: gauge00 names the module 'Vrex_Blue_ADI.gau' with its extension; the simulator adds .gau itself "
         "and would look for Vrex_Blue_ADI.gau.gau. Write Vrex_Blue_ADI"},
        {"a module with .GAU before '!'", "[Window00]\nsize_mm=9,9\ngauge00=737-400.GAU!Airspeed, 0, 64\n",
         "panel.cfg:3: gauge00 names the module '737-400.GAU' with its extension; the simulator adds .gau itself "
         "and would look for 737-400.GAU.gau. Write 737-400!Airspeed"},
        {"a one-name module in a folder", "[Window00]\nsize_mm=9,9\ngauge00=..\\Vrex_Blue_ADI, 0, 0\n",
         "panel.cfg:3: the module '..\\Vrex_Blue_ADI' must be a file name in the gauges folder: not empty, no folders, "
         "no '..', no drive"},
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
        {"a section twice", "[Window00]\nsize_mm=9,9\ngauge00=a!b, 0, 0\n[window00]\n",
         "panel.cfg:4: the section [window00] appears twice (first on line 1)"},
        {"three values in size_mm", "[Window00]\nsize_mm=276,258,1\ngauge00=a!b, 0, 0\n",
         "panel.cfg:2: size_mm takes a width and perhaps a height, whole numbers from 1 to 32767, such as 515 or "
         "276,258; not '276,258,1'"},
        {"a zero size_mm", "[Window00]\nsize_mm=0\ngauge00=a!b, 0, 0\n",
         "panel.cfg:2: size_mm takes a width and perhaps a height, whole numbers from 1 to 32767, such as 515 or "
         "276,258; not '0'"},
        {"a position past the lower right", "[Window00]\nsize_mm=9\nposition=9\ngauge00=a, 0, 0\n",
         "panel.cfg:3: position takes a whole number from 0 (upper left) to 8 (lower right), not '9'"},
        {"a position in words", "[Window00]\nposition=centre\n",
         "panel.cfg:2: position takes a whole number from 0 (upper left) to 8 (lower right), not 'centre'"},
        {"no size_mm", "\n[Window00]\ngauge00=a!b, 0, 0\n",
         "panel.cfg:2: [Window00] places gauges but has no size_mm, which the bench lays its windows out by"},
        {"a key before any section", "gauge00=a!b, 0, 0\n", "panel.cfg:1: 'gauge00=a!b, 0, 0' comes before the first [section]"},
        {"a line without '='", "[Window00]\nsize_mm 9,9\n", "panel.cfg:2: expected [section] or key=value, not 'size_mm 9,9'"},
        {"an open section header", "[Window00\n", "panel.cfg:1: a section header ends with ']': '[Window00'"},
        {"a terminal escape, echoed escaped", "[Window00]\nsize_mm=\x1B[2J\n",
         "panel.cfg:2: size_mm takes a width and perhaps a height, whole numbers from 1 to 32767, such as 515 or "
         "276,258; not '\\x1B[2J'"},
        {"a long line, echoed shortened", "[Window00]\nsize_mm 1111111111222222222233333333334444444444\n",
         "panel.cfg:2: expected [section] or key=value, not 'size_mm 11111111112222222222333333333344…'"},
        {"no gauge at all", "[Window00]\nsize_mm=9,9\n[Vcockpit01]\ngauge00=a!b, 0, 0\n",
         "panel.cfg: the panel file places no gauge (gaugeNN lines in [WindowNN] sections)"},
        {"an empty file", "", "panel.cfg: the panel file places no gauge (gaugeNN lines in [WindowNN] sections)"},
    };
    for (const Case& c : cases) {
        Result<PanelFile> file = ParsePanelFile(c.text, "panel.cfg");
        // Stops the test here if a faulty text is accepted, since the next line asks for a message
        // that only a failed result is shown to have.
        ASSERT_FALSE(file.ok()) << c.what;
        EXPECT_EQ(file.message(), c.message) << c.what;
    }
    // A NUL byte needs its text's length.
    Result<PanelFile> binary = ParsePanelFile(std::string("[Window00]\nsize_mm=9,9\0\n", 23), "panel.cfg");
    ASSERT_FALSE(binary.ok());
    EXPECT_EQ(binary.message(), "panel.cfg:2: the line holds a NUL byte; is this a text file?");
    // Notepad's "Unicode": UTF-16, little-endian, after its byte-order mark.
    std::string unicode = "\xFF\xFE";
    // Each ASCII character becomes its byte and a zero byte, which is its UTF-16 little-endian
    // form. The braces matter: std::string{c, '\0'} is a string of these two characters, while
    // parentheses would ask for c copies of the NUL.
    for (char c : std::string("[Window00]\r\nsize_mm=9,9\r\ngauge00=a, 0, 0\r\n")) unicode += std::string{c, '\0'};
    Result<PanelFile> utf16 = ParsePanelFile(unicode, "panel.cfg");
    ASSERT_FALSE(utf16.ok());
    EXPECT_EQ(utf16.message(), "panel.cfg: saved as UTF-16; save it as ANSI");
}

// What the simulator's profile reader takes leniently reads as it does, each
// with a note: the whole part of a number, without a leading '+'; a gauge
// line's fields past the fifth, left alone; the text up to a DOS
// end-of-file byte.
TEST(PanelFile, ReadsLenientLinesAsTheSimulatorDoesWithANote) {
    struct Case {
        const char* what;
        std::string text;
        Point position;
        std::optional<int32_t> width;
        std::optional<int32_t> height;
        // The complete list in file order, so an extra note fails the row as much as a missing
        // one.
        std::vector<std::string> notes;
    };
    const std::string header = "[Window00]\nsize_mm=515\n";
    // The whole part is cut towards zero: -3.75 gives -3, not -4. Fields are counted with the
    // module as the first, so the fifth is the height. What is left alone runs from the blank or
    // comma after the fifth field to the comment, quoted as written: "4 ,x, y" leaves " ,x, y".
    // Words there are no fault, though the same words in the first five fields would be. An
    // end-of-file byte hides the bytes after it, so the unclosed "[oops" gives no error.
    const Case cases[] = {
        {"a decimal x", header + "gauge00=a, 200.0, 7\n", {200, 7}, {}, {},
         {"panel.cfg:3: gauge00's x '200.0' is read as 200, as the simulator's reader takes it, without the fraction; a "
          "save keeps it as written unless it is edited"}},
        {"a negative decimal, its whole part", header + "gauge00=a, 1, -3.75\n", {1, -3}, {}, {},
         {"panel.cfg:3: gauge00's y '-3.75' is read as -3, as the simulator's reader takes it, without the fraction; a "
          "save keeps it as written unless it is edited"}},
        {"a point without a fraction", header + "gauge00=a, 1, 2, 30.\n", {1, 2}, 30, {},
         {"panel.cfg:3: gauge00's width '30.' is read as 30, as the simulator's reader takes it, without the fraction; a "
          "save keeps it as written unless it is edited"}},
        {"a leading plus", header + "gauge00=a, +200, 2, 3, +4\n", {200, 2}, 3, 4,
         {"panel.cfg:3: gauge00's x '+200' is read as 200, as the simulator's reader takes it, without the '+'; a save "
          "keeps it as written unless it is edited",
          "panel.cfg:3: gauge00's height '+4' is read as 4, as the simulator's reader takes it, without the '+'; a save "
          "keeps it as written unless it is edited"}},
        {"both", header + "gauge00=a, 1, +2.5\n", {1, 2}, {}, {},
         {"panel.cfg:3: gauge00's y '+2.5' is read as 2, as the simulator's reader takes it, without the '+' and the "
          "fraction; a save keeps it as written unless it is edited"}},
        {"size_mm and position", "[Window00]\nsize_mm=515.0,+40\nposition=+7\ngauge00=a, 1, 2\n", {1, 2}, {}, {},
         {"panel.cfg:2: size_mm's width '515.0' is read as 515, as the simulator's reader takes it, without the "
          "fraction; a save keeps it as written unless it is edited",
          "panel.cfg:2: size_mm's height '+40' is read as 40, as the simulator's reader takes it, without the '+'; a "
          "save keeps it as written unless it is edited",
          "panel.cfg:3: position '+7' is read as 7, as the simulator's reader takes it, without the '+'; a save keeps "
          "it as written unless it is edited"}},
        {"a sixth field", header + "gauge00=a, 1, 2, 3, 4, 1 // six\n", {1, 2}, 3, 4,
         {"panel.cfg:3: gauge00 has 6 fields; the simulator's reader reads the first 5, and so does the bench, leaving "
          "', 1' alone"}},
        {"a trailing comma after the size", header + "gauge00=a, 1, 2, 3, 4,\n", {1, 2}, 3, 4,
         {"panel.cfg:3: gauge00 has 6 fields; the simulator's reader reads the first 5, and so does the bench, leaving "
          "',' alone"}},
        {"seven fields, words among them", header + "gauge00=a, 1, 2, 3, 4 ,x, y\n", {1, 2}, 3, 4,
         {"panel.cfg:3: gauge00 has 7 fields; the simulator's reader reads the first 5, and so does the bench, leaving "
          "' ,x, y' alone"}},
        {"a DOS end-of-file byte at the end", header + "gauge00=a, 1, 2\r\n\x1A", {1, 2}, {}, {},
         {"panel.cfg:4: a DOS end-of-file byte (0x1A) ends the file here, for the simulator's reader and the bench; "
          "what follows it is left alone"}},
        {"a DOS end-of-file byte after a last line, then bytes", "[Window00]\r\nsize_mm=515\r\ngauge00=a, 1, 2\x1A[oops\n",
         {1, 2}, {}, {},
         {"panel.cfg:3: a DOS end-of-file byte (0x1A) ends the file here, for the simulator's reader and the bench; "
          "what follows it is left alone"}},
    };
    for (const Case& c : cases) {
        // Adds the row's name to failures raised inside Parsed, OnlyGaugeLine and ExpectNumbers
        // too, which know nothing of the row.
        SCOPED_TRACE(c.what);
        const PanelFile file = Parsed(c.text);
        const std::optional<PanelGaugeLine> gauge = OnlyGaugeLine(file);
        if (!gauge) continue;
        ExpectNumbers(*gauge, c.position, c.width, c.height);
        // Counts the recorded places of numbers: two for x and y, three with a width, four with a
        // height. The row "a, 1, 2, 3, 4, 1" must therefore give 4, not 5, although its sixth
        // field is a number.
        EXPECT_EQ(gauge->numbers.size(), c.width ? (c.height ? 4u : 3u) : 2u) << "no number past the fifth field";
        EXPECT_EQ(file.notes, c.notes);
    }
    // A minus sign on zero is a plain whole number too: only a '+' or a decimal point calls for a
    // note about a number.
    EXPECT_EQ(Parsed("[Window00]\nsize_mm=515,40\nposition=7\ngauge00=a, -0, 2, 3, 4\n").notes,
              std::vector<std::string>{}) << "plain whole numbers are no note";
}

// The gauge line's forms: what each row's line gives the record.
TEST(PanelFile, ReadsBothGaugeLineFormsAndEveryLengthOfLine) {
    struct Case {
        const char* what;
        const char* value;  // after "gauge00="
        const char* module;
        const char* gaugeName;
        Point position;
        std::optional<int32_t> width;
        std::optional<int32_t> height;
    };
    // Without a '!' the whole first field is the module and the gauge name is empty. A dot in the
    // module is allowed, as in Schweizer.Compass; only a .gau ending in any case is refused, in
    // the test of faults. -32767 is the lowest position taken, and -32768 is refused there.
    const Case cases[] = {
        {"FS98's one name", "Vrex_Blue_ADI, 0, 0", "Vrex_Blue_ADI", "", {0, 0}, {}, {}},
        {"one name, dotted as in FS98's sample", "Schweizer.Compass,0,165", "Schweizer.Compass", "", {0, 165}, {}, {}},
        {"module and gauge", "737-400!Airspeed, 0, 64", "737-400", "Airspeed", {0, 64}, {}, {}},
        {"one name and a width alone", "HW_DME, 101, 787, 127", "HW_DME", "", {101, 787}, 127, {}},
        {"module, gauge, width and height", "qv737_Radio!qv737_Radio, 0, 0, 229, 612", "qv737_Radio", "qv737_Radio",
         {0, 0}, 229, 612},
        {"a negative offset hiding a border", "gps!gps, -8,1,275,255", "gps", "gps", {-8, 1}, 275, 255},
        {"both offsets negative", "a, -1, -32767", "a", "", {-1, -32767}, {}, {}},
        {"spaces around the '!'", "a ! b , 1 , 2", "a", "b", {1, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parsed file is a temporary here, so the record has to be held by value in the
        // optional.
        const std::optional<PanelGaugeLine> gauge =
            OnlyGaugeLine(Parsed(std::string("[Window00]\nsize_mm=515\ngauge00=") + c.value + "\n"));
        if (!gauge) continue;
        EXPECT_EQ(gauge->module, c.module);
        EXPECT_EQ(gauge->gaugeName, c.gaugeName);
        ExpectNumbers(*gauge, c.position, c.width, c.height);
    }
}

// What a writer needs to change a gauge line's numbers and keep every other
// byte: each row's gauge line, its numbers and the bytes they lie at.
TEST(PanelFile, KeepsWhereEachGaugeLineAndItsNumbersLie) {
    struct Case {
        const char* what;
        std::string text;  // the gauge line is the last one read
        std::string line;  // its bytes, without its line end
        std::string lineEnd;
        std::vector<std::string> numbers;
    };
    // Numbers are kept as they are spelled: "0255" keeps its zero and "-8" its sign, without the
    // tabs and blanks around them. The line's own bytes do include its leading tab and trailing
    // comment. In the row with a byte-order mark, offsets count its 3 bytes: 3, then 11 for the
    // header and 10 for size_mm with their line ends, put the gauge line at 24 and its numbers at
    // 35 and 38.
    const Case cases[] = {
        {"plain", "[Window00]\nsize_mm=9\ngauge00=a, 1, 2\n", "gauge00=a, 1, 2", "\n", {"1", "2"}},
        {"tabs, blanks and a trailing comment", "[Window00]\nsize_mm=9\n\tgauge00 =\ta!b ,-8 ,\t1,275 , 0255 // x\n",
         "\tgauge00 =\ta!b ,-8 ,\t1,275 , 0255 // x", "\n", {"-8", "1", "275", "0255"}},
        {"CR LF and a ; comment", "[Window00]\r\nsize_mm=9\r\ngauge00=a,1,2,3;c\r\n", "gauge00=a,1,2,3;c", "\r\n",
         {"1", "2", "3"}},
        {"CR alone, last line without a line end", "[Window00]\rsize_mm=9\rgauge00=a, 1, 2", "gauge00=a, 1, 2", "",
         {"1", "2"}},
        {"after a byte-order mark", "\xEF\xBB\xBF[Window00]\nsize_mm=9\ngauge00=a, 1, 2\r", "gauge00=a, 1, 2", "\r",
         {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PanelFile file = Parsed(c.text);
        ASSERT_EQ(file.windows.size(), 1u);
        ASSERT_EQ(file.windows[0].gauges.size(), 1u);
        const PanelGaugeLine& gauge = file.windows[0].gauges[0];
        EXPECT_EQ(c.text.substr(gauge.span.offset, gauge.span.length), c.line);
        // The line end lies right after the span and has its own length: 2 for CR LF, 1 for CR or
        // LF, 0 at the end of the text. In that last case the start equals the text's size, which
        // substr allows and answers with an empty string; one byte further it would throw.
        EXPECT_EQ(c.text.substr(gauge.span.offset + gauge.span.length, gauge.span.endLength), c.lineEnd);
        std::vector<std::string> numbers;
        // A number's offset counts from the start of the whole text, not of its line, so it is
        // applied to the text directly.
        for (const TextSpan& number : gauge.numbers) numbers.push_back(c.text.substr(number.offset, number.length));
        EXPECT_EQ(numbers, c.numbers);
        // No row gives its gauge key twice, so there must be no overridden lines; the text after
        // this loop has the other case.
        EXPECT_TRUE(gauge.overridden.empty());
        const flight::LineSpan last = file.windows[0].lastLine;
        EXPECT_EQ(last.offset, gauge.span.offset) << "the gauge line is the section's last";
    }

    // A key given again: the line that counts knows the lines it overrides;
    // a window's last line is its last key=value line, or its header.
    const std::string text = "[Window00]\nsize_mm=9\ngauge00=a,1,2\nGAUGE00=b,3,4\ngauge00=c,5,6\nvisible=1\n"
                             "// a comment\n[Window01]\n\n";
    // [Window01] has neither keys nor size_mm and is still accepted: size_mm is demanded only of a
    // window that places gauges.
    const PanelFile file = Parsed(text);
    ASSERT_EQ(file.windows.size(), 2u);
    ASSERT_EQ(file.windows[0].gauges.size(), 1u);
    std::vector<std::string> overridden;
    for (const flight::LineSpan& span : file.windows[0].gauges[0].overridden) {
        overridden.push_back(text.substr(span.offset, span.length));
    }
    // All earlier lines are kept, not just the one before, in file order and in their own
    // spelling. The extra parentheses keep the macro from taking the comma between the two strings
    // as one between its arguments.
    EXPECT_EQ(overridden, (std::vector<std::string>{"gauge00=a,1,2", "GAUGE00=b,3,4"}));
    // The bench leaves visible alone, yet the line still counts as the section's last; the comment
    // line after it does not.
    EXPECT_EQ(text.substr(file.windows[0].lastLine.offset, file.windows[0].lastLine.length), "visible=1");
    // With no key=value line the header stands in, and the blank line below it does not count.
    EXPECT_EQ(text.substr(file.windows[1].lastLine.offset, file.windows[1].lastLine.length), "[Window01]");
}

TEST(PanelFile, ReadsTheWindowKeysAPreviewNeeds) {
    const PanelFile file = Parsed(
        "[Window00]\r\n"
        "file=Panel.BMP\r\n"
        "size_mm=515\r\n"
        "position=7\r\n"
        "gauge00=a, 0, 0\r\n"
        "[Window01]\r\n"
        "size_mm=229,612\r\n"
        "gauge00=b, 0, 0\r\n"
        "[WINDOW TITLES]\r\n"  // after the windows it names, in capitals
        "Window00=Main Panel\r\n"
        "window01=Radio Stack\r\n"
        "window07=No such window\r\n");
    // The title for window07 names a window that has no section, and it must not create one.
    ASSERT_EQ(file.windows.size(), 2u);
    const PanelWindow& main = file.windows[0];
    // The number comes from the section name, [Window00] giving 0 and [Window01] giving 1.
    EXPECT_EQ(main.number, 0);
    EXPECT_EQ(main.background, "Panel.BMP");
    // Titles are matched to windows by name in any case and wherever their section stands, here
    // after both windows, so they can only be settled once the sections are known.
    EXPECT_EQ(main.title, "Main Panel");
    EXPECT_EQ(main.position, 7);
    ASSERT_TRUE(main.sizeMm);
    EXPECT_EQ(main.sizeMm->width, 515);
    EXPECT_FALSE(main.sizeMm->height) << "one value: the height is left to the bitmap";
    const PanelWindow& radio = file.windows[1];
    EXPECT_EQ(radio.number, 1);
    EXPECT_EQ(radio.background, "");
    EXPECT_EQ(radio.title, "Radio Stack");
    // A window without a position line keeps an empty value, not 0, which is itself a valid
    // position: the upper left.
    EXPECT_FALSE(radio.position);
    EXPECT_EQ(radio.sizeMm->height, 612);
    EXPECT_EQ(IgnoredNote(file), "") << "titles, file and position are read, not left alone";
}

// Repeats are matched without regard to case, but within one section only. A later line replaces
// the earlier one as a whole and leaves a note with both line numbers.
TEST(PanelFile, AKeyGivenAgainCountsLastWithANote) {
    const PanelFile file = Parsed(
        "[Window00]\n"
        "size_mm=100,100\n"
        "visible=1\n"
        "gauge00=a, 1, 1\n"
        "gauge01=b, 2, 2\n"
        "VISIBLE=0\n"
        "Gauge00=c, 3, 3\n"
        "size_mm=200,50\n"
        "file=one.bmp\n"
        "file=two.bmp\n"
        "[Window01]\n"
        "visible=1\n"  // another section: no note
        "[Views]\n"
        "view_forward_windows=0\n"
        "view_forward_windows=1\n");  // a section left alone: no note either
    // Each note quotes the key as the later line spells it, hence VISIBLE and Gauge00. A repeat of
    // visible is noted although the bench makes no use of that key, while one inside [Views] is
    // not.
    const std::vector<std::string> notes = {
        "panel.cfg:6: VISIBLE appears again in [Window00] (before on line 3); the last one counts",
        "panel.cfg:7: Gauge00 appears again in [Window00] (before on line 4); the last one counts",
        "panel.cfg:8: size_mm appears again in [Window00] (before on line 2); the last one counts",
        "panel.cfg:10: file appears again in [Window00] (before on line 9); the last one counts",
    };
    EXPECT_EQ(file.notes, notes);
    const PanelWindow& window = file.windows.at(0);
    EXPECT_EQ(window.sizeMm->width, 200);
    EXPECT_EQ(window.sizeMm->height, 50);
    EXPECT_EQ(window.background, "two.bmp");
    ASSERT_EQ(window.gauges.size(), 2u) << "the second gauge00 replaces the first";
    EXPECT_EQ(window.gauges[0].module, "b");
    EXPECT_EQ(window.gauges[1].module, "c");
    EXPECT_EQ(window.gauges[1].line, 7);

    const PanelFile thrice = Parsed("[Window00]\nsize_mm=9,9\ngauge00=a,0,0\ngauge00=b,0,0\ngauge00=c,0,0\n");
    ASSERT_EQ(thrice.notes.size(), 2u);
    EXPECT_EQ(thrice.notes[1], "panel.cfg:5: gauge00 appears again in [Window00] (before on line 4); the last one counts")
        << "each note names the line before it";
}

// Milder than for a module, where a folder in the name refuses the whole file. Here the file still
// parses, and the window only loses its bitmap, its background being as empty as without a file
// line.
TEST(PanelFile, ABackgroundOutsideThePanelFolderIsANote) {
    const PanelFile file = Parsed("[Window00]\nfile=..\\..\\secret.bmp\nsize_mm=9,9\ngauge00=a, 0, 0\n");
    EXPECT_EQ(file.windows.at(0).background, "");
    EXPECT_EQ(file.notes, std::vector<std::string>{"panel.cfg:2: file= names '..\\..\\secret.bmp', not a file in the "
                                                   "panel folder; [Window00] goes without a bitmap"});
}

TEST(PanelFile, AWindowTheSimulatorWouldNotMakeIsANote) {
    struct Case {
        const char* what;
        std::string titles;  // the [Window Titles] section, or none
        const char* window;  // the section that places a gauge
        // An empty list means the window is expected to pass without a word.
        std::vector<std::string> notes;
    };
    std::string allTitles = "[Window Titles]\n";
    // Window numbers below ten need the leading zero, so 9 gives Window09 and 10 gives Window10.
    // The loop runs through 63 itself, which makes 64 titles without a gap.
    for (int window = 0; window <= 63; ++window) {
        allTitles += (window < 10 ? "Window0" : "Window") + std::to_string(window) + "=Title\n";
    }
    // The order of the reasons shows in the last row: Window64 follows a gap as well, since
    // window00 to window63 have no titles, but only the limit is named. A window missing from the
    // titles is reported as such, and a listed one after a gap by the first missing title.
    const Case cases[] = {
        {"listed", "[Window Titles]\nWindow00=Main\nWindow01=Radio\n", "[Window01]", {}},
        {"the last of all 64 listed", allTitles, "[Window63]", {}},
        {"no titles section: a file for the bench alone", "", "[Window07]", {}},
        {"not listed", "[Window Titles]\nWindow00=Main\nWindow02=Radio\n", "[Window01]",
         {"panel.cfg:6: [Window01] places gauges, but [Window Titles] has no window01 line, so the simulator would not "
          "make it; the bench draws it all the same"}},
        {"after a gap", "[Window Titles]\nWindow00=Main\nWindow02=Radio\n", "[Window02]",
         {"panel.cfg:6: [Window02] places gauges, but [Window Titles] lacks window01, and the simulator makes no "
          "window after that gap; the bench draws it all the same"}},
        {"past the last window", "[Window Titles]\nWindow64=Radio\n", "[Window64]",
         {"panel.cfg:5: [Window64] places gauges, but the simulator makes no window after window63; the bench draws "
          "it all the same"}},
    };
    for (const Case& c : cases) {
        const PanelFile file = Parsed(c.titles + "[Window00]\nsize_mm=9,9\n" + c.window +
                                      "\nsize_mm=9,9\ngauge00=a, 0, 0\n");
        EXPECT_EQ(file.notes, c.notes) << c.what;
        // Windows keep file order, so the tested section is the last one. The note must not cost
        // it its gauge.
        EXPECT_EQ(file.windows.back().gauges.size(), 1u) << c.what << ": drawn all the same";
    }
}

TEST(PanelFile, LinesAreCountedByEveryLineEnd) {
    // Two blank lines (CR LF, then CR alone), a line ended by LF, then the fault.
    Result<PanelFile> file = ParsePanelFile("\r\n\r[Window00]\nsize_mm=oops\r\n", "panel.cfg");
    ASSERT_FALSE(file.ok());
    // Twelve characters take in "panel.cfg:4:" with its second colon, so a line such as 40 could
    // not pass for 4. The rest of the message is checked in the test of faults.
    EXPECT_EQ(file.message().substr(0, 12), "panel.cfg:4:");
}

// The size on the gauge line decides, and the gauge's own size fills in what it leaves out. With a
// width alone the height is the asked width times the gauge's height over its width.
TEST(PanelFile, AWidthAloneKeepsTheGaugesAspect) {
    struct Case {
        const char* what;
        std::optional<GaugeLineSize> asked;
        Size own;
        Size resolved;
    };
    // 229 * 1225 / 458 is 612.5 and rounds up to 613; 552 * 258 / 276 is exactly 516. 1 * 10 /
    // 1000 would round to 0 and is raised to 1. The largest product, 32767 * 32767 = 1073676289,
    // still fits a signed 32-bit integer, so it must come back whole.
    const Case cases[] = {
        {"no size: the gauge's own", std::nullopt, {458, 1225}, {458, 1225}},
        {"width and height as given", GaugeLineSize{229, 612}, {458, 1225}, {229, 612}},
        {"half the width, half the height rounded to nearest", GaugeLineSize{229, std::nullopt}, {458, 1225}, {229, 613}},
        {"twice the width", GaugeLineSize{552, std::nullopt}, {276, 258}, {552, 516}},
        {"a thin gauge never vanishes", GaugeLineSize{1, std::nullopt}, {1000, 10}, {1, 1}},
        {"the largest sizes do not overflow", GaugeLineSize{32767, std::nullopt}, {1, 32767}, {32767, 32767 * 32767}},
    };
    for (const Case& c : cases) {
        const Size resolved = ResolveGaugeSize(c.asked, c.own);
        EXPECT_EQ(resolved.width, c.resolved.width) << c.what;
        EXPECT_EQ(resolved.height, c.resolved.height) << c.what;
    }
}

}  // namespace

// Text files as the bench reads them: what stands in place of a file, and
// the lines a text is walked in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/text/TextFile.h"

using namespace flight;

namespace {

// Checks the text reader from both ends: a path that yields no text must fail with an exact
// message, and a text held in memory is split into numbered lines by walks that call back once for
// a line. Walk flattens such a walk into a list of strings, the lines first and the closing fault
// last, so that a table row can state the whole outcome as one expected vector. Utf16 builds the
// two-byte texts that must be refused before the first line.
TEST(ReadTextFile, NamesWhatStandsInPlaceOfAFile) {
    const std::string folder = ::testing::TempDir();
    const struct {
        std::string path;
        std::string message;
    } rows[] = {
        {folder, folder + ": is a directory"},
        {folder + "/no-such-scenario.txt", folder + "/no-such-scenario.txt: cannot open the file"},
        {"/dev/zero", "/dev/zero: is larger than 16 MiB; is this a text file?"},
    };
    for (const auto& row : rows) {
        Result<std::string> read = ReadTextFile(row.path);
        // Asserted rather than expected, so a read that succeeds ends the test here instead of
        // going on to compare a message.
        ASSERT_FALSE(read.ok()) << row.path;
        EXPECT_EQ(read.message(), row.message);
    }
}

// Every line the walk hands over, as "NUMBER:TEXT", or the fault that ended it.
std::vector<std::string> Walk(const std::string& text) {
    std::vector<std::string> seen;
    Status walked = ForEachLine(text, "t.txt", [&seen](int number, std::string& line) -> Status {
        // The word "stop" plays a callback's own fault. It returns before the push, so its line is
        // missing from the list: "a\nstop\nc\n" gives "1:a" and then "stopped at 2".
        if (line == "stop") return Error{"stopped at " + std::to_string(number)};
        seen.push_back(std::to_string(number) + ":" + line);
        return Ok();
    });
    // The fault comes last and gets no number from here, so a walk refused at once gives a list of
    // that one message.
    if (!walked) seen.push_back(walked.message());
    return seen;
}

// `ascii` in UTF-16, each character two bytes, the NUL after it (little-endian)
// or before it (big-endian).
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string text;
    // The braces build a string from a list of two characters, which keeps the NUL as a character:
    // 'a' becomes 61 00 little-endian and 00 61 big-endian.
    for (char c : ascii) text += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return text;
}

TEST(ForEachLine, HandsOverEveryLineNumberedUpToTheFirstFault) {
    const struct {
        const char* what;
        // A std::string rather than a pointer, because the rows with NUL bytes give their length:
        // the 8 of the first one takes in everything up to the last LF, where a plain literal
        // would end at the NUL. The byte-order marks are separate literals because a hex escape
        // would swallow a following a or b as one more digit.
        std::string text;
        std::vector<std::string> seen;
    } rows[] = {
        {"an empty text has no line", "", {}},
        {"the last line needs no line end", "a\nb", {"1:a", "2:b"}},
        {"a last line end starts no line", "a\n\n", {"1:a", "2:"}},
        {"CR LF ends a line", "a\r\nb\r\n", {"1:a", "2:b"}},
        {"so does a lone CR", "a\rb\r\rc", {"1:a", "2:b", "3:", "4:c"}},
        {"LF CR is two line ends", "a\n\rb", {"1:a", "2:", "3:b"}},
        {"one byte-order mark is taken off", "\xEF\xBB\xBF" "a\n", {"1:a"}},
        {"a second one stays", "\xEF\xBB\xBF\xEF\xBB\xBF" "a\n", {"1:\xEF\xBB\xBF" "a"}},
        {"a mark after the start stays", "a\n\xEF\xBB\xBF" "b\n", {"1:a", "2:\xEF\xBB\xBF" "b"}},
        {"a NUL byte ends the walk at its line", std::string("a\nb\0c\nd\n", 8),
         {"1:a", "t.txt:2: the line holds a NUL byte; is this a text file?"}},
        {"the callback's fault ends it", "a\nstop\nc\n", {"1:a", "stopped at 2"}},
        {"a NUL on every other byte but one pair is no UTF-16", std::string("a\0b\0cd\n", 7),
         {"t.txt:1: the line holds a NUL byte; is this a text file?"}},
        {"nor is a NUL byte first in a text of one-byte characters", std::string("\0[Window00]\n", 12),
         {"t.txt:1: the line holds a NUL byte; is this a text file?"}},
        {"nor are NUL bytes alone", std::string(8, '\0'), {"t.txt:1: the line holds a NUL byte; is this a text file?"}},
    };
    for (const auto& row : rows) EXPECT_EQ(Walk(row.text), row.seen) << row.what;
}

// Each line's span as "OFFSET+LENGTH+END", checked against the bytes it names.
TEST(ForEachLineSpan, NamesWhereEachLineAndItsLineEndLie) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> spans;
    } rows[] = {
        {"LF, then a last line without one", "ab\ncd", {"0+2+1", "3+2+0"}},
        {"CR LF, lone CR and blank lines", "a\r\n\rb\r", {"0+1+2", "3+0+1", "4+1+1"}},
        {"LF CR is two line ends", "a\n\rb", {"0+1+1", "2+0+1", "3+1+0"}},
        {"a byte-order mark lies before the first line", "\xEF\xBB\xBF" "a\r\nb\n", {"3+1+2", "6+1+1"}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> spans;
        Status walked = ForEachLineSpan(row.text, "t.txt", [&](int, const LineSpan& span, std::string& line) -> Status {
            // Offsets count from the start of the whole text, its mark included: in the last row
            // the first line starts at 3, and one letter with CR LF brings the next to 6.
            EXPECT_EQ(row.text.substr(span.offset, span.length), line) << row.what;
            spans.push_back(std::to_string(span.offset) + "+" + std::to_string(span.length) + "+" +
                            std::to_string(span.endLength));
            return Ok();
        });
        ASSERT_TRUE(walked.ok()) << row.what;
        EXPECT_EQ(spans, row.spans) << row.what;
    }
}

// Notepad's "Unicode" and its kin, named before any line is handed over.
TEST(ForEachLine, RefusesATextSavedAsUtf16WholeByName) {
    const std::string lines = "[Window00]\r\nsize_mm=9,9\r\n";
    const struct {
        const char* what;
        std::string text;
    } rows[] = {
        {"little-endian with its mark, as Notepad saves", "\xFF\xFE" + Utf16(lines, false)},
        {"big-endian with its mark", "\xFE\xFF" + Utf16(lines, true)},
        {"little-endian without a mark", Utf16(lines, false)},
        {"big-endian without a mark", Utf16(lines, true)},
        {"the mark alone", "\xFF\xFE"},
        {"one character without a mark", Utf16("a", false)},
        {"a mark and letters beyond ASCII, no NUL among them", "\xFF\xFE\x2D\x4E\x87\x65"},
    };
    const std::vector<std::string> refused = {"t.txt: saved as UTF-16; save it as ANSI"};
    for (const auto& row : rows) EXPECT_EQ(Walk(row.text), refused) << row.what;
}

}  // namespace

// How the bench quotes what a user wrote in a message, and the ranges its
// options take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/text/OptionValues.h"
#include "flight/text/EchoedText.h"

using namespace flight;

namespace {

// The limit is 40 characters, not bytes. Forty sevens come back whole and 100000 are cut to forty
// and an ellipsis. With 39 x and two two-byte letters, the first letter is kept whole as the
// fortieth character and the second gives way to the ellipsis.
TEST(EchoedText, ShowsEveryByteOnOneShortLine) {
    const struct {
        // A std::string, because one row holds a zero byte that would end a C string; that row
        // passes its length 3.
        std::string text;
        std::string echo;
    } rows[] = {
        {"plain 1.5 --fps", "plain 1.5 --fps"},
        {"H\xC3\xB6he \xE2\x80\x94 \xF0\x9F\x9B\xAB", "H\xC3\xB6he \xE2\x80\x94 \xF0\x9F\x9B\xAB"},  // UTF-8 stays
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
        {"line\nnext\ttab\r", "line\\nnext\\ttab\\r"},
        {"\xFF\xC3(\xE2\x82", "\\xFF\\xC3(\\xE2\\x82"},        // no UTF-8: a lone, a broken, a cut sequence
        {"\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},  // an overlong slash, a surrogate
        {"\xEF\xBB\xBF" "duration", "\\uFEFFduration"},
        {"abc\xE2\x80\xAE" "cba\xC2\x85", "abc\\u202Ecba\\u0085"},
        {std::string(40, '7'), "7777777777777777777777777777777777777777"},
        {std::string(100000, '7'), "7777777777777777777777777777777777777777\xE2\x80\xA6"},
        {std::string(39, 'x') + "\xC3\xB6\xC3\xB6", std::string(39, 'x') + "\xC3\xB6\xE2\x80\xA6"},  // cut between characters
    };
    for (const auto& row : rows) EXPECT_EQ(EchoedText(row.text), row.echo) << QuotedText(row.text);
    EXPECT_EQ(QuotedText("x\x01"), "'x\\x01'");
}

// The rows show what the two flags do: the first shuts out the lower limit itself, so kRate
// refuses 0 where kCount takes it, and the second admits whole numbers only, so kScale refuses
// 2.5.
TEST(OptionValues, ReadANumberOnlyInItsRange) {
    constexpr NumberRange kRate{0, 1000, true, false};
    constexpr NumberRange kCount{0, 1000, false, false};
    constexpr NumberRange kScale{1, 16, false, true};
    const struct {
        const NumberRange& range;
        const char* text;
        std::optional<double> number;
    } rows[] = {
        {kRate, "18", 18},      {kRate, "0.5", 0.5},   {kRate, "1000", 1000},   {kRate, "0", std::nullopt},
        {kRate, "-5", std::nullopt}, {kRate, "1000.01", std::nullopt}, {kRate, "nan", std::nullopt},
        {kRate, "inf", std::nullopt}, {kRate, "", std::nullopt},   {kRate, "5x", std::nullopt},
        {kRate, "5 ", std::nullopt},  {kCount, "0", 0},            {kScale, "16", 16},
        {kRate, " 18", std::nullopt}, {kRate, "0x12", std::nullopt}, {kRate, "+5", std::nullopt}, {kCount, "1e3", 1000},
        {kScale, "2.5", std::nullopt}, {kScale, "0", std::nullopt}, {kScale, "17", std::nullopt},
    };
    // The entire text must be the number. A blank on either side, a trailing letter, a plus sign
    // or a hex prefix refuses it, while an exponent is read: 1e3 is 1000.
    for (const auto& row : rows) EXPECT_EQ(ParseNumberIn(row.text, row.range), row.number) << QuotedText(row.text);

    EXPECT_EQ(RangeText(kRate), "a number above 0, up to 1000");
    EXPECT_EQ(RangeText(kCount), "a number from 0 to 1000");
    EXPECT_EQ(RangeText(kScale), "a whole number from 1 to 16");
    EXPECT_EQ(RangeText(NumberRange{0, 1e9, false, true}), "a whole number from 0 to 1000000000")
        << "a count's limit in every digit";
    EXPECT_EQ(RefusedValue("--fps", RangeText(kRate), "0"), "--fps takes a number above 0, up to 1000, not '0'");
    EXPECT_EQ(RefusedValue("--out", "a folder", ""), "--out takes a folder, not an empty text");
}

// Help ends the reading, so a bogus option or a missing value after it goes unreported. An option
// that takes a value takes the next argument whatever it looks like: after --out, --quiet is the
// folder and the flag stays 0.
TEST(OptionValues, ACommandLineIsReadUpToItsFirstFaultOrItsHelp) {
    const struct {
        std::vector<std::string> arguments;
        std::string outcome;  // the fault, or the options read
    } rows[] = {
        {{}, "quiet 0 help 0 out ''"},
        {{"--quiet", "--out", "o"}, "quiet 1 help 0 out 'o'"},
        {{"--out", "o", "--help", "--bogus"}, "quiet 0 help 1 out 'o'"},
        {{"-h", "--out"}, "quiet 0 help 1 out ''"},
        {{"--bogus", "--out"}, "unknown option '--bogus'"},
        {{"--out", "--quiet"}, "quiet 0 help 0 out '--quiet'"},
        {{"--out"}, "--out takes a value"},
        {{"--\x1b"}, "--\\x1B takes a value"},
        {{"quiet"}, "unknown argument 'quiet'"},
        {{"--out", ""}, "--out takes a folder, not an empty text"},
    };
    for (const auto& row : rows) {
        // Declared inside the loop because ReadArguments writes into these variables; a value left
        // from one row would show up in the next.
        bool quiet = false;
        bool help = false;
        std::string out;
        const Status read = ReadArguments(row.arguments, {FlagOption{"--quiet", quiet, true}},
                                          {PathOption("--out", "a folder", out)}, help);
        // After a fault only the message is compared, not the options read before it.
        const std::string outcome = !read ? read.message()
                                          : "quiet " + std::to_string(quiet) + " help " + std::to_string(help) + " out " +
                                                QuotedText(out);
        EXPECT_EQ(outcome, row.outcome) << ::testing::PrintToString(row.arguments);
    }
}

}  // namespace

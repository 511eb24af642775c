// The figures table: each kind of figure from the benchmark times, and the
// definitions it is written from.
#include <gtest/gtest.h>

#include <string>

#include "tools/figures/FiguresTable.h"

using namespace figures;

namespace {

// The denominator picks the kind of figure: a benchmark's name gives a ratio, while "-", "rate"
// and "value" are words of the table's own. Each row is written as a table by itself, so a failure
// points at one kind.
TEST(FiguresTable, WritesEachKindOfFigure) {
    // Times are in nanoseconds. Frame over Limit is 299.4 / 1193 = 0.25096, written 0.251; Panel's
    // rate is 1e9 / 2699126.5 = 370.4902, written 370.490. Zero stands for a divisor that must
    // give n/a, and Gone is left out on purpose.
    const BenchmarkResults times = {{"Limit", 1193}, {"Load", 1000}, {"Frame", 299.4}, {"Panel", 2699126.5}, {"Zero", 0},
                                 {"Run@frames/cpu-s", 1045.25}};
    const struct {
        const char* name;
        FigureDefinition figure;
        const char* value;
    } rows[] = {
        {"a ratio of two times", {"L", "Limit", "Load", "m"}, "1.193"},
        {"a ratio rounded to three decimals", {"L", "Frame", "Limit", "m"}, "0.251"},
        {"a time per iteration in microseconds", {"L", "Frame", "-", "m"}, "0.299 µs"},
        {"iterations per second", {"L", "Panel", "rate", "m"}, "370.490 /s"},
        {"a counter's value", {"L", "Run@frames/cpu-s", "value", "m"}, "1045.250"},
        {"a ratio over no time", {"L", "Load", "Zero", "m"}, "n/a"},
        {"a rate of no time", {"L", "Zero", "rate", "m"}, "n/a /s"},
        {"a numerator that did not run", {"L", "Gone", "Load", "m"}, "not measured (Gone missing)"},
        {"a denominator that did not run", {"L", "Load", "Gone", "m"}, "not measured (Gone missing)"},
    };
    for (const auto& row : rows) {
        // The heading is expected even above a single row, and label and meaning go through
        // unchanged around the value.
        const std::string expected = std::string("| figure | value | meaning |\n|---|---|---|\n| L | ") + row.value + " | m |\n";
        EXPECT_EQ(FiguresTable({row.figure}, times), expected) << row.name;
    }
}

TEST(FiguresTable, WritesOneRowPerDefinitionInTheirOrder) {
    // A alone is 2000 ns, so 2.000 µs, and A over B is 2000 / 4000 = 0.500.
    const std::string table = FiguresTable({{"First", "A", "-", "one"}, {"Second", "A", "B", "two; with more"}}, {{"A", 2000}, {"B", 4000}});
    EXPECT_EQ(table,
              "| figure | value | meaning |\n"
              "|---|---|---|\n"
              "| First | 2.000 µs | one |\n"
              "| Second | 0.500 | two; with more |\n");
}

// The comment and the blank line yield no definition. A line is split at its first three bars
// only, so later ones belong to the meaning, and the carriage return of a Windows line end must
// not stay on it.
TEST(FigureDefinitions, ReadsEveryFieldTheMeaningWhole) {
    Result<std::vector<FigureDefinition>> definitions = ParseFigureDefinitions(
        "# label|numerator|denominator|meaning\n"
        "\n"
        "Panel, frames per second|BM_PanelFrame|rate|update, draw and render; target at least 200\r\n"
        "Copy against frame|BM_CanvasCopy|BM_PanelFrame|share | of the limit\n",
        "f.txt");
    ASSERT_TRUE(definitions.ok()) << definitions.message();
    // Must hold before the two definitions are indexed below.
    ASSERT_EQ(definitions->size(), 2u);
    const FigureDefinition& panel = (*definitions)[0];
    EXPECT_EQ(panel.label, "Panel, frames per second");
    EXPECT_EQ(panel.numerator, "BM_PanelFrame");
    EXPECT_EQ(panel.denominator, "rate");
    EXPECT_EQ(panel.meaning, "update, draw and render; target at least 200");
    EXPECT_EQ((*definitions)[1].meaning, "share | of the limit");
}

TEST(FigureDefinitions, RefusesALineWithoutItsFourFields) {
    const struct {
        const char* name;
        const char* text;
    } rows[] = {
        {"three fields", "# figures\nLabel|A|B\n"},
        {"an empty meaning", "# figures\nLabel|A|B|\n"},
        {"an empty numerator", "# figures\nLabel||B|meaning\n"},
    };
    for (const auto& row : rows) {
        Result<std::vector<FigureDefinition>> definitions = ParseFigureDefinitions(row.text, "f.txt");
        ASSERT_FALSE(definitions.ok()) << row.name;
        EXPECT_EQ(definitions.message(), "f.txt:2: expected label|numerator|denominator|meaning") << row.name;
    }
}

}  // namespace

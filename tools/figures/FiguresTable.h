#pragma once
// The table of figures the project tracks (docs/PERFORMANCE.md), from the
// benchmarks' times and the figures' definitions (perf/figures.txt).
//
// Each definition is one line, `label|numerator|denominator|meaning`, where
// numerator and denominator name benchmarks: the figure is the numerator's
// time over the denominator's, so "share of the limit" figures name the limit
// as numerator. A denominator of `-` gives the numerator's own time per
// iteration in microseconds, `rate` its iterations per second, and `value`
// the value of the counter the numerator names as `<benchmark>@<counter>`
// (counters carry figures that are no time: rates over the processor time of
// a whole process, memory). Lines starting
// with '#' and blank lines are skipped.
#include <string>
#include <vector>

#include "base/Result.h"
#include "tools/figures/BenchmarkJson.h"

namespace figures {

struct FigureDefinition {
    std::string label;
    std::string numerator;
    std::string denominator;
    std::string meaning;
};

// Reads the definitions' text; `source` names it in the messages, which give
// the line of the first fault.
Result<std::vector<FigureDefinition>> ParseFigureDefinitions(const std::string& text, const std::string& source);

// The markdown table, one row per definition; a figure whose benchmark did
// not run says so in its value.
std::string FiguresTable(const std::vector<FigureDefinition>& definitions, const BenchmarkResults& times);

}  // namespace figures

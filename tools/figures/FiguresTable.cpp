/*
 * Turns definition lines into records, and the records with the measured times into a markdown
 * table. Parsing stops at the first bad line, while a missing benchmark only changes the text of
 * its own row, so the table has a row for each definition. The names are not checked against the
 * times until FigureValue looks them up.
 */
#include "tools/figures/FiguresTable.h"

#include <cstdio>
#include <sstream>

namespace figures {

namespace {

// Three decimals, as every figure of the table is given.
std::string Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A zero denominator gives n/a in place of an infinite or undefined number.
std::string Ratio(double numerator, double denominator) {
    return denominator == 0 ? "n/a" : Decimal(numerator / denominator);
}

std::string FigureValue(const FigureDefinition& figure, const BenchmarkResults& times) {
    const auto numerator = times.find(figure.numerator);
    if (numerator == times.end()) return "not measured (" + figure.numerator + " missing)";
    const double nanoseconds = numerator->second;  // or, for `value`, the counter's value
    // The three reserved words are tested before the lookup, so they are never taken as benchmark
    // names. For 2500 nanoseconds, - gives 2.500 µs and rate gives 400000.000 /s.
    if (figure.denominator == "-") return Ratio(nanoseconds, 1e3) + " µs";
    if (figure.denominator == "rate") return Ratio(1e9, nanoseconds) + " /s";
    if (figure.denominator == "value") return Decimal(nanoseconds);
    const auto denominator = times.find(figure.denominator);
    if (denominator == times.end()) return "not measured (" + figure.denominator + " missing)";
    return Ratio(nanoseconds, denominator->second);
}

}  // namespace

Result<std::vector<FigureDefinition>> ParseFigureDefinitions(const std::string& text, const std::string& source) {
    std::vector<FigureDefinition> definitions;
    std::istringstream lines(text);
    std::string line;
    // The number counts skipped lines too, so it matches what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream parts(line);
        // The size is tested before getline, so reading stops after the third bar. The rest of the
        // line is the meaning, which may therefore contain bars itself.
        for (std::string field; fields.size() < 3 && std::getline(parts, field, '|');) fields.push_back(field);
        std::string meaning;
        std::getline(parts, meaning);
        if (fields.size() < 3 || meaning.empty() || fields[0].empty() || fields[1].empty() || fields[2].empty()) {
            return Error{source + ":" + std::to_string(number) + ": expected label|numerator|denominator|meaning"};
        }
        definitions.push_back({fields[0], fields[1], fields[2], meaning});
    }
    return definitions;
}

std::string FiguresTable(const std::vector<FigureDefinition>& definitions, const BenchmarkResults& times) {
    std::string table = "| figure | value | meaning |\n|---|---|---|\n";
    for (const FigureDefinition& figure : definitions) {
        table += "| " + figure.label + " | " + FigureValue(figure, times) + " | " + figure.meaning + " |\n";
    }
    return table;
}

}  // namespace figures

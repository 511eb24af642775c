// figures_table: writes the page of performance figures from the benchmarks'
// JSON results; `cmake --build --preset linux --target figures` runs every
// benchmark program and then this.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/figures/FiguresTable.h"

namespace figures {
namespace {

namespace fs = std::filesystem;

// The caller picks the stream: standard output when help was asked for, standard error when the
// command line was wrong.
void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: figures_table --definitions FILE --results DIR --machine TEXT --output FILE\n"
                 "\n"
                 "Reads every Google Benchmark JSON result in DIR and writes the table of the\n"
                 "figures FILE defines, as a page saying when and on what MACHINE they were\n"
                 "measured, to the output file; prints the table.\n");
}

// Binary mode keeps the bytes as they are, so carriage returns reach the parsers, which deal with
// them. An empty file gives an empty string, not an error.
Result<std::string> ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot read " + path.string()};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every result file of the folder, in name order; a benchmark in two files is
// a fault, since its figure would be one of them at random.
Result<BenchmarkResults> ReadResults(const fs::path& folder) {
    // With an error code the iterator does not throw when the folder cannot be opened: it starts
    // at its end, the loop runs no times, and the test after it reports the reason.
    std::error_code error;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) return Error{"cannot list " + folder.string() + ": " + error.message()};
    // The order in which a folder is listed is unspecified. Sorting makes the outcome repeatable,
    // including which of two files is named when they share a benchmark.
    std::sort(files.begin(), files.end());
    BenchmarkResults times;
    for (const fs::path& file : files) {
        Result<std::string> text = ReadText(file);
        if (!text) return text.error();
        Result<BenchmarkResults> read = ParseBenchmarkJson(*text, file.string());
        if (!read) return read.error();
        for (const auto& [name, nanoseconds] : *read) {
            // emplace leaves an existing entry alone and says so in its second value. Counters
            // share the map, so a repeated counter name is refused as well.
            if (!times.emplace(name, nanoseconds).second) return Error{file.string() + ": " + name + " was measured before"};
        }
    }
    return times;
}

// The date is in the machine's local time zone. Ten characters and the terminating zero fit the
// buffer for four-digit years.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

// The command line: the options, then the page written.
int FiguresTableMain(int argc, char** argv) {
    // Returns 0 on success or for help, 2 for a wrong command line and 1 when a file cannot be
    // read, parsed or written.
    std::string definitionsPath, resultsPath, machine, outputPath;
    for (int i = 1; i < argc; ++i) {
        // Each option tests this along with its name, so an option left without a value at the end
        // of the line falls through to the usage message. The value is taken as it stands, even if
        // it begins with dashes; a repeated option keeps its last value.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Usage(stdout);
            return 0;
        } else if (std::strcmp(argv[i], "--definitions") == 0 && hasValue) {
            definitionsPath = argv[++i];
        } else if (std::strcmp(argv[i], "--results") == 0 && hasValue) {
            resultsPath = argv[++i];
        } else if (std::strcmp(argv[i], "--machine") == 0 && hasValue) {
            machine = argv[++i];
        } else if (std::strcmp(argv[i], "--output") == 0 && hasValue) {
            outputPath = argv[++i];
        } else {
            Usage(stderr);
            return 2;
        }
    }
    // Catches both an option that was left out and one given an empty value, since either leaves
    // its string empty.
    if (definitionsPath.empty() || resultsPath.empty() || machine.empty() || outputPath.empty()) {
        Usage(stderr);
        return 2;
    }
    Result<std::string> definitionsText = ReadText(definitionsPath);
    if (!definitionsText) {
        std::fprintf(stderr, "figures_table: %s\n", definitionsText.message().c_str());
        return 1;
    }
    Result<std::vector<FigureDefinition>> definitions = ParseFigureDefinitions(*definitionsText, definitionsPath);
    if (!definitions) {
        std::fprintf(stderr, "figures_table: %s\n", definitions.message().c_str());
        return 1;
    }
    // The results are read only once the definitions have parsed, so a mistake there is reported
    // first.
    Result<BenchmarkResults> times = ReadResults(resultsPath);
    if (!times) {
        std::fprintf(stderr, "figures_table: %s\n", times.message().c_str());
        return 1;
    }
    const std::string table = FiguresTable(*definitions, *times);
    const std::string page = "# Performance figures\n\nMeasured on " + Today() + " on " + machine +
                             ", by `cmake --build --preset linux --target figures`, which runs every Google Benchmark "
                             "program of the project and writes this page. Each time is the median of the benchmark's repetitions, "
                             "which run shuffled among the other benchmarks of their program, so that the variants a "
                             "figure compares share the machine's ups and downs. The instruction counts are callgrind's, "
                             "which the machine's load does not move.\n\n" +
                             table;
    // Opening truncates the file, so this comes after every input has been read and the page is
    // complete: a fault in the inputs leaves an earlier page untouched.
    std::ofstream out(outputPath, std::ios::binary);
    out << page;
    // Flushing pushes the buffered text out before the state is tested, so a full disk shows up
    // here. A file that could not be opened ends here too, because its stream has already failed.
    if (!out.flush()) {
        std::fprintf(stderr, "figures_table: cannot write %s\n", outputPath.c_str());
        return 1;
    }
    // Only the table goes to the terminal; the heading and the account of the measurement are in
    // the file alone.
    std::fputs(table.c_str(), stdout);
    return 0;
}

}  // namespace
}  // namespace figures

int main(int argc, char** argv) { return figures::FiguresTableMain(argc, argv); }

// Peak memory of `gaugebench run` over a two-minute and a one-hour flight:
// the built-in approach stretched to 120 s and to 3600 s, flown by the real
// program as a child process into a temporary folder, its peak resident set
// read back with wait4. A long flight must not cost more memory than a short
// one (the target: the hour within 16 MiB of the two minutes). Both flights
// write every output, the PNG frames at one per 60 s of flight so that the
// hour does not fill the disk with frames.
//
// Prints the figures and, with --benchmark_out=FILE, writes them as a Google
// Benchmark result file (the other --benchmark_ flags the figures target
// passes are accepted and ignored): per flight an entry with the child's
// processor time as cpu_time and its peak as the counter peak_rss_MiB; the
// hour's entry also has peak_above_120s_MiB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flight/Scenario.h"

using namespace flight;

namespace fs = std::filesystem;

namespace {

constexpr double kPngRate = 1.0 / 60;

// The built-in scenario with every time (duration, keyframes, clicks) scaled
// so that it lasts `seconds`.
std::string Stretched(const Scenario& builtIn, double seconds) {
    const double scale = seconds / builtIn.durationSeconds;
    std::istringstream lines(BuiltInScenarioText());
    std::ostringstream out;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, time;
        words >> word >> time;
        if (word == "duration" || word == "at" || word == "click") {
            std::string rest;
            std::getline(words, rest);
            out << word << ' ' << std::stod(time) * scale << rest << '\n';
        } else {
            out << line << '\n';
        }
    }
    return out.str();
}

struct Figure {
    std::string name;
    double wallSeconds;
    double processorSeconds;
    double peakMiB;
};

// Flies the scenario in a child gaugebench; its peak resident set, or a message.
bool Fly(const std::string& name, const std::string& scenarioText, const fs::path& folder, Figure& figure) {
    const fs::path scenario = folder / (name + ".txt");
    std::ofstream(scenario) << scenarioText;
    const std::string out = (folder / name).string();
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g", kPngRate);
    std::vector<std::string> arguments = {GAUGEBENCH_PATH, "run",   "--quiet", "--scenario", scenario.string(),
                                          "--out",         out,     "--png-rate", rate};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    std::fflush(stdout);  // else the child's copy of the buffer prints it again
    const pid_t child = fork();
    if (child < 0) return std::perror("run_memory_figure: fork"), false;
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return std::perror("run_memory_figure: wait4"), false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "run_memory_figure: the %s flight failed (status %d)\n", name.c_str(), status);
        return false;
    }
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    figure.name = "RunPeakMemory/" + name;
    figure.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    figure.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    figure.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;  // Linux gives kibibytes
    return true;
}

std::string Json(const std::vector<Figure>& figures) {
    std::ostringstream json;
    json << "{\n  \"context\": {\"executable\": \"run_memory_figure\", \"library_build_type\": \"release\"},\n"
         << "  \"benchmarks\": [";
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        json << (i == 0 ? "\n" : ",\n") << "    {\"name\": \"" << f.name << "\", \"run_name\": \"" << f.name
             << "\", \"run_type\": \"iteration\", \"repetitions\": 1, \"repetition_index\": 0, \"threads\": 1, "
             << "\"iterations\": 1, \"real_time\": " << f.wallSeconds << ", \"cpu_time\": " << f.processorSeconds
             << ", \"time_unit\": \"s\", \"peak_rss_MiB\": " << f.peakMiB;
        // The longer flight also carries what it costs above the first.
        if (i > 0) json << ", \"peak_above_" << figures[0].name.substr(figures[0].name.find('/') + 1)
                        << "_MiB\": " << f.peakMiB - figures[0].peakMiB;
        json << "}";
    }
    json << "\n  ]\n}\n";
    return json.str();
}

}  // namespace

int main(int argc, char** argv) {
    std::string outPath;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::string outFlag = "--benchmark_out=";
        if (argument.compare(0, outFlag.size(), outFlag) == 0) {
            outPath = argument.substr(outFlag.size());
        } else if (argument.compare(0, 12, "--benchmark_") != 0) {
            std::fprintf(stderr, "usage: run_memory_figure [--benchmark_out=FILE]\n");
            return 2;
        }
    }
    Result<Scenario> builtIn = ParseScenario(BuiltInScenarioText(), "built-in");
    if (!builtIn) return std::fprintf(stderr, "run_memory_figure: %s\n", builtIn.error().message.c_str()), 1;

    char pattern[] = "/tmp/run-memory-figure-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return std::perror("run_memory_figure: mkdtemp"), 1;
    const fs::path folder = pattern;
    std::vector<Figure> figures;
    bool ok = true;
    for (const auto& [name, seconds] : {std::pair<const char*, double>{"120s", 120}, {"3600s", 3600}}) {
        Figure figure;
        ok = ok && Fly(name, Stretched(*builtIn, seconds), folder, figure);
        if (!ok) break;
        std::printf("%-20s peak %7.1f MiB  %7.1f s processor  %7.1f s wall\n", figure.name.c_str(), figure.peakMiB,
                    figure.processorSeconds, figure.wallSeconds);
        figures.push_back(figure);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (!ok) return 1;
    std::printf("the hour's peak above the two minutes': %.1f MiB (target: at most 16)\n",
                figures[1].peakMiB - figures[0].peakMiB);
    if (!outPath.empty()) {
        std::ofstream out(outPath);
        if (!(out << Json(figures))) return std::fprintf(stderr, "run_memory_figure: cannot write %s\n", outPath.c_str()), 1;
    }
    return 0;
}

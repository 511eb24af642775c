// gaugebench: the panel bench. `run` (the default) flies a scenario on a
// panel of both gauges, headless, and writes pictures, a preview, a
// soundtrack and an event log; `scenario` prints the built-in flight.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/command/PanelOptions.h"
#include "bench/command/ProgramFile.h"
#include "bench/live/LiveMain.h"
#include "bench/run/BenchRun.h"
#include "flight/FrameClock.h"
#include "flight/Scenario.h"
#include "flight/StandardPanel.h"
#include "flight/text/EchoedText.h"
#include "flight/text/NumberText.h"

namespace bench {

using namespace flight;
namespace {

// Formats the gauge's drawn position as "(x, y)" for the usage text.
std::string At(const MappedGauge& gauge) {
    return "(" + std::to_string(gauge.drawn.x) + ", " + std::to_string(gauge.drawn.y) + ")";
}

// The text calls the first gauge of the standard map the radio stack and the second the ADI, so
// the map must hold at least two, in that order.
void Usage(FILE* out) {
    const std::vector<MappedGauge> standard = StandardPanelMap();
    // The seven arguments must keep the order of the %s marks: two positions, the output folder,
    // the panel options' lines, then the three default rates and scale. The temporary strings
    // behind c_str() live until the call ends.
    std::fprintf(out,
                 "usage: gaugebench [run] [options]\n"
                 "       gaugebench live [options]    (see gaugebench live --help)\n"
                 "       gaugebench scenario\n"
                 "\n"
                 "run (the default) loads both gauges onto a panel - the radio stack at %s,\n"
                 "the ADI at %s, or as --panel lays them out - flies a scenario at a fixed\n"
                 "simulator frame rate, clicks where the scenario says, and writes into the output\n"
                 "folder:\n"
                 "  preview.gif        the panel, animated\n"
                 "  soundtrack.wav     every sound the gauges started, at its time\n"
                 "  events.csv         clicks, events, sounds, callouts, flags, DH light\n"
                 "  contact-sheet.png  twelve moments of the flight\n"
                 "  frames/            PNG frames of the panel\n"
                 "  scenario.txt       the scenario flown\n"
                 "A malformed scenario is reported with its file and line, and nothing is written.\n"
                 "Ctrl-C stops the flight and removes what was not finished.\n"
                 "\n"
                 "options of run:\n"
                 "  --scenario FILE      the flight (default: the built-in ILS approach)\n"
                 "  --out DIR            the output folder (default: %s)\n"
                 "%s"
                 "  --radio FILE         load this radio module instead of the skin's\n"
                 "  --adi FILE           load this ADI module instead of the skin's\n"
                 "  --png-rate N         PNG frames per second of flight (default %s, 0 for none)\n"
                 "  --preview-rate N     frames per second of the preview (default %s, 0 for none)\n"
                 "  --preview-scale N    the preview is N times smaller than the panel (default %s)\n"
                 "  --quiet              no progress line\n"
                 "\n"
                 "scenario prints the built-in scenario, a start for flights of your own;\n"
                 "docs/gaugebench.md describes the format.\n",
                 At(standard[0]).c_str(), At(standard[1]).c_str(), kDefaultOutputFolder,
                 PanelOptionsUsage().c_str(), ShownNumber(kDefaultPngRate).c_str(), ShownNumber(kDefaultPreviewRate).c_str(),
                 ShownNumber(kDefaultPreviewScale).c_str());
}

// The Windows package puts the Gauges folder beside this program; the build
// puts the modules in <build>/gauges and this program in <build>/bench.
std::string DefaultGaugesFolder() {
    // A program at /b/bench/gaugebench first tries /b/bench/Gauges, then settles on /b/gauges
    // without checking that it exists. When the program's own path is unknown, a "gauges" folder
    // relative to the current directory is used.
    const std::filesystem::path self = ProgramFile();
    if (self.empty()) return "gauges";
    const std::filesystem::path beside = self.parent_path() / "Gauges";
    if (std::filesystem::is_directory(beside)) return beside.string();
    return (self.parent_path().parent_path() / "gauges").string();
}

// Reports on stderr, which keeps stdout for the scenario and the help, and returns 2 as the exit
// status of a command line that cannot be used.
int BadOption(const std::string& message) {
    std::fprintf(stderr, "gaugebench: %s (see gaugebench --help)\n", message.c_str());
    return 2;
}

// The command line: `scenario`, `live` or `run` (the default) and their options.
int Gaugebench(int argc, char** argv) {
    // Index of the first option. It stays 1 when no command word is given, so `gaugebench --quiet`
    // is read as options of run; an explicit `run` moves it to 2.
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "scenario") == 0) {
        // argc counts the program and the command word, so anything but 2 means extra arguments.
        if (argc != 2) return BadOption("scenario takes no options");
        std::fputs(BuiltInScenarioText().c_str(), stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "live") == 0) {
        // Everything after the command word goes on to the live command; with argc 2 the range is
        // empty.
        return RunLive(std::vector<std::string>(argv + 2, argv + argc), DefaultGaugesFolder());
    }
    if (argc > 1 && std::strcmp(argv[1], "run") == 0) first = 2;

    RunOptions options;
    // Set before the arguments are read, so that --gauges can replace it.
    options.gaugesFolder = DefaultGaugesFolder();
    // Each option writes into a field of `options`, so `options` is declared first and outlives
    // the list. The options that only run has are added behind the shared ones.
    std::vector<ValueOption> valueOptions = PanelValueOptions(options);
    valueOptions.insert(valueOptions.end(), {
        PathOption("--out", "a folder", options.outputFolder),
        PathOption("--radio", "a module file", options.radioModule),
        PathOption("--adi", "a module file", options.adiModule),
        NumberOption("--png-rate", kOutputRates, options.pngRate),
        NumberOption("--preview-rate", kOutputRates, options.previewRate),
        NumberOption("--preview-scale", kPreviewScales, options.previewScale),
    });
    const Status read = ReadArguments(std::vector<std::string>(argv + first, argv + argc),
                                      {FlagOption{"--quiet", options.progress, false}}, valueOptions, options.help);
    // A failed read is reported before the help request is looked at.
    if (!read) return BadOption(read.message());
    if (options.help) {
        Usage(stdout);
        return 0;
    }
    // Checked once all arguments are read, because the conflict lies between two options that may
    // come in either order. Help has already returned by then, so it prints even beside a
    // conflicting pair.
    if (Status fits = CheckPanelOptions(options); !fits) return BadOption(fits.message());
    return RunBench(options);
}

}  // namespace
}  // namespace bench

// The result becomes the exit status: 0 after help or the printed scenario, 2 for a bad command
// line, otherwise what the live or run command returns.
int main(int argc, char** argv) { return bench::Gaugebench(argc, argv); }

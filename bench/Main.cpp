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
#include "flight/text/EchoedText.h"

namespace bench {

using namespace flight;
namespace {

void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: gaugebench [run] [options]\n"
                 "       gaugebench live [options]    (see gaugebench live --help)\n"
                 "       gaugebench scenario\n"
                 "\n"
                 "run (the default) loads both gauges onto a panel - the radio stack at (0, 0),\n"
                 "the ADI at (470, 0), or as --panel lays them out - flies a scenario at a fixed\n"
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
                 "  --out DIR            the output folder (default: gaugebench-out)\n"
                 "%s"
                 "  --radio FILE         load this radio module instead of the skin's\n"
                 "  --adi FILE           load this ADI module instead of the skin's\n"
                 "  --fps N              simulator frames per second, above 0 (default 18)\n"
                 "  --png-rate N         PNG frames per second of flight (default 1, 0 for none)\n"
                 "  --preview-rate N     frames per second of the preview (default 6, 0 for none)\n"
                 "  --preview-scale N    the preview is N times smaller than the panel (default 2)\n"
                 "  --quiet              no progress line\n"
                 "\n"
                 "scenario prints the built-in scenario, a start for flights of your own;\n"
                 "docs/gaugebench.md describes the format.\n",
                 kPanelOptionsUsage);
}

// The Windows package puts the Gauges folder beside this program; the build
// puts the modules in <build>/gauges and this program in <build>/bench.
std::string DefaultGaugesFolder() {
    const std::filesystem::path self = ProgramFile();
    if (self.empty()) return "gauges";
    const std::filesystem::path beside = self.parent_path() / "Gauges";
    if (std::filesystem::is_directory(beside)) return beside.string();
    return (self.parent_path().parent_path() / "gauges").string();
}

int BadOption(const std::string& message) {
    std::fprintf(stderr, "gaugebench: %s (see gaugebench --help)\n", message.c_str());
    return 2;
}

// The command line: `scenario`, `live` or `run` (the default) and their options.
int Gaugebench(int argc, char** argv) {
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "scenario") == 0) {
        if (argc != 2) return BadOption("scenario takes no options");
        std::fputs(BuiltInScenarioText().c_str(), stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "live") == 0) {
        return RunLive(std::vector<std::string>(argv + 2, argv + argc), DefaultGaugesFolder());
    }
    if (argc > 1 && std::strcmp(argv[1], "run") == 0) first = 2;

    RunOptions options;
    options.gaugesFolder = DefaultGaugesFolder();
    constexpr NumberRange kOutputRate{0, 1000, false, false};
    constexpr NumberRange kPreviewScale{1, 16, false, true};
    std::vector<ValueOption> valueOptions = PanelValueOptions(options);
    valueOptions.insert(valueOptions.end(), {
        PathOption("--out", "a folder", options.outputFolder),
        PathOption("--radio", "a module file", options.radioModule),
        PathOption("--adi", "a module file", options.adiModule),
        NumberOption("--fps", kFrameRates, options.frameRate),
        NumberOption("--png-rate", kOutputRate, options.pngRate),
        NumberOption("--preview-rate", kOutputRate, options.previewRate),
        NumberOption("--preview-scale", kPreviewScale, options.previewScale),
    });
    const Status read = ReadArguments(std::vector<std::string>(argv + first, argv + argc),
                                      {FlagOption{"--quiet", options.progress, false}}, valueOptions, options.help);
    if (!read) return BadOption(read.message());
    if (options.help) {
        Usage(stdout);
        return 0;
    }
    if (Status fits = CheckPanelOptions(options); !fits) return BadOption(fits.message());
    return RunBench(options);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) { return bench::Gaugebench(argc, argv); }

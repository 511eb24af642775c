// gaugehost: loads gauge modules into the panel host and flies them through
// the flight loop without drawing. `check` is the quick test that a built
// module is sound; `cycle` repeats the whole life many times in one process
// and fails if handles or memory grow with it; `trace` flies a module through
// a scenario and writes what the host sees of it, frame by frame.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flight/FrameClock.h"
#include "flight/text/NumberText.h"
#include "gaugehost/ModuleLife.h"
#include "gaugehost/Trace.h"
#include "gaugehost/TracePlatform.h"
#include "host/ProcessCounters.h"

using namespace gaugehost;
using namespace host;

namespace {

// Exit status of a trace refused because this processor's x87 cannot run the
// module at the precision asked for as a real one would.
constexpr int kUnfaithfulPrecision = 3;

// Every default is turned into a string first, so the text holds only %s whatever type each
// constant has. Callers choose the stream: stdout when help was asked for, stderr when the command
// line was wrong.
void Usage(FILE* out) {
    const std::string frames = std::to_string(kDefaultLifeFrames);
    const std::string cycles = std::to_string(kDefaultCycles);
    const std::string slack = std::to_string(kDefaultMemorySlackKiB);
    const std::string rate = flight::ShownNumber(flight::kDefaultFrameRate);
    // The four %s are filled in the order they appear in the text: frames, cycles, slack, rate. A
    // default added to the text needs its argument at the same place in the list below.
    std::fprintf(out,
                 "usage: gaugehost check MODULE [--frames N]\n"
                 "       gaugehost cycle MODULE... [--times N] [--frames N] [--memory-slack-kib N]\n"
                 "       gaugehost trace MODULE [--scenario FILE]... [--fps N] [--gauge radio|adi]\n"
                 "                       [--x87-precision 24|53|64]... [--out FOLDER]\n"
                 "\n"
                 "check  loads a gauge module (.gau on Windows, .so on Linux) into a host of its\n"
                 "       own and starts it, flies N frames of update and draw (default %s)\n"
                 "       through the flight loop every program of ours flies, with the aircraft\n"
                 "       standing at the simulator's start state, clicks the middle of every\n"
                 "       mouse area, sends generate phase 0 and kills it. Prints a summary; any\n"
                 "       fault in the module's records or calls is reported and the exit status\n"
                 "       is 1.\n"
                 "cycle  does the same for each module N times (default %s) in one process\n"
                 "       and fails if the process's handles grow, or its memory grows by more\n"
                 "       than the slack (default %s KiB; raise it under valgrind or sanitizers,\n"
                 "       whose own bookkeeping grows with every load).\n"
                 "trace  flies the module through the scenario (a file, or built-in for the\n"
                 "       built-in flight, the default) with the simulated aircraft at N frames\n"
                 "       per second (default %s), through the flight loop `gaugebench` flies\n"
                 "       too. The module stands where gaugebench run's standard panel\n"
                 "       puts its gauge (--gauge names it; by default the gauge the module\n"
                 "       declares), and gets the scenario's clicks that reach that gauge there,\n"
                 "       named by its gauge or at panel pixels (other gauges' clicks are left\n"
                 "       out; a note line names those it cannot place). It prints one line a\n"
                 "       frame of what the host sees: the elements whose drawn state changed, the\n"
                 "       clicks, the events the gauge triggered and the variables they set, the\n"
                 "       sounds started and stopped (callouts named), the message boxes. It\n"
                 "       works in the nearest folder at or above the module's that holds Sound\\,\n"
                 "       as the simulator works in its own. The text is the same on Linux and\n"
                 "       Windows for the same behaviour.\n"
                 "       --x87-precision (Windows build only; refused natively, where the modules\n"
                 "       compute in SSE) sets the thread's x87 precision before the module loads.\n"
                 "       Where the x87 (an emulator's) rounds loaded doubles to that precision, as\n"
                 "       a real one does not, the trace is refused with exit status 3.\n"
                 "       Several scenarios or precisions write one file each into --out FOLDER:\n"
                 "       <scenario>.trace, or <scenario>-x87-<bits>.trace.\n",
                 frames.c_str(), cycles.c_str(), slack.c_str(), rate.c_str());
}

// Returns the status as well as printing, so a caller can end with `return Fail(...)`. Status 1
// means that the work itself failed; a command line that cannot be used gives 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "gaugehost: %s\n", message.c_str());
    return 1;
}

int BadCommandLine(const std::string& message) {
    std::fprintf(stderr, "gaugehost: %s\n", message.c_str());
    Usage(stderr);
    return 2;
}

// `check` and `cycle`.
int CheckOrCycle(bool cycle, const std::vector<std::string>& arguments) {
    // The flag tells the reader which of the two commands it reads for. Help is looked at only
    // after a successful read, and before any module is touched.
    Result<LifeOptions> options = ReadLifeOptions(cycle, arguments);
    if (!options) return BadCommandLine(options.message());
    if (options->help) {
        Usage(stdout);
        return 0;
    }
    // Runs once per process, ahead of the first LiveOnce, and is not reached for help or a bad
    // command line.
    StartCheckPlatform();
    if (!cycle) {
        // The index is unchecked: it counts on a successful read without help having left at least
        // one module in the list.
        const std::string& module = options->modules[0];
        Result<Life> life = LiveOnce(module, options->frames);
        if (!life) return Fail(life.message());
        std::printf("%s: gauge \"%s\", %zu elements, %llu frames, %u plots, %zu events\n", module.c_str(),
                    life->gaugeName.c_str(), life->elements, static_cast<unsigned long long>(options->frames),
                    life->plots, life->events);
        return 0;
    }

    // The first cycles settle caches and the loader's own bookkeeping; growth
    // is measured from there on.
    const uint64_t times = options->times;
    // The smaller of times and 10. With 200 cycles, rounds 0 to 9 settle and the baseline is read
    // as round 10 begins. With 10 or fewer, no round equals settle, so the baseline stays zero and
    // the growth checks below are skipped.
    const uint64_t settle = times < 10 ? times : 10;
    ProcessCounters settled{0, 0};
    for (uint64_t round = 0; round < times; ++round) {
        // Read before this round's first module is loaded, so it compares with the last reading,
        // which is also taken between lives. With 11 cycles the two readings span just one round.
        if (round == settle) settled = ReadProcessCounters();
        for (const std::string& module : options->modules) {
            Result<Life> life = LiveOnce(module, options->frames);
            // The first failing life ends the whole run. Rounds count from zero, so "cycle 0" is
            // the first one.
            if (!life) return Fail("cycle " + std::to_string(round) + ": " + life.message());
        }
    }
    // Read before the summary is printed, so nothing the printing allocates counts as growth. The
    // summary in turn comes before the checks, so a failing run shows its numbers too.
    const ProcessCounters last = ReadProcessCounters();
    std::printf("%llu cycles of %zu module(s): handles %zu -> %zu, memory %zu -> %zu KiB\n",
                static_cast<unsigned long long>(times), options->modules.size(), settled.handles, last.handles,
                settled.memoryBytes / 1024, last.memoryBytes / 1024);
    // Handles have no slack: 40 -> 41 fails, while an equal or lower count passes.
    if (times > settle && last.handles > settled.handles) return Fail("handles grow with the cycles");
    // Compared in bytes, with the slack added to the baseline instead of the baseline subtracted
    // from the last reading, because an unsigned difference would wrap when memory shrinks. With
    // 10000 KiB settled and a slack of 512, exactly 10512 KiB still passes and one byte more
    // fails.
    if (times > settle && last.memoryBytes > settled.memoryBytes + options->memorySlackKiB * 1024) {
        return Fail("memory grows with the cycles");
    }
    return 0;
}

}  // namespace

// Each branch tests argc before it reads argv[1], and each recognised command returns from its own
// branch, so only a missing or unknown command reaches the end.
int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        Usage(stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "trace") == 0) {
        Result<TraceOptions> options = ReadTraceOptions(std::vector<std::string>(argv + 2, argv + argc));
        if (!options) return BadCommandLine(options.message());
        if (options->help) {
            Usage(stdout);
            return 0;
        }
        // All the precisions asked for are tested before the first trace runs, so one that is
        // refused stops the command before RunTrace begins. An empty list tests nothing.
        for (int bits : options->x87Bits) {
            if (Status faithful = X87LoadsExactly(bits); !faithful) {
                // Printed here and not through Fail, whose status 1 would make this refusal look
                // like a failed trace.
                std::fprintf(stderr, "gaugehost: %s\n", faithful.message().c_str());
                return kUnfaithfulPrecision;
            }
        }
        Status traced = RunTrace(*options);
        return traced ? 0 : Fail(traced.message());
    }
    if (argc >= 2 && (std::strcmp(argv[1], "check") == 0 || std::strcmp(argv[1], "cycle") == 0)) {
        // Only two names get this far, so whatever is not "cycle" is "check". The arguments start
        // after the command name and may be empty.
        return CheckOrCycle(std::strcmp(argv[1], "cycle") == 0, std::vector<std::string>(argv + 2, argv + argc));
    }
    Usage(stderr);
    return 2;
}

// gaugehost: loads gauge modules into the panel host and runs their life
// through without drawing. `check` is the quick test that a built module is
// sound; `cycle` repeats the whole life many times in one process and fails
// if handles or memory grow with it; `trace` flies a module through a
// scenario and writes what the host sees of it, frame by frame.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/PanelHost.h"
#include "host/ProcessCounters.h"
#include "host/SimulatorStart.h"
#include "gaugehost/Trace.h"
#include "gaugehost/TracePlatform.h"

using namespace gaugehost;
using namespace host;

namespace {

// Exit status of a trace refused because this processor's x87 cannot run the
// module at the precision asked for as a real one would.
constexpr int kUnfaithfulPrecision = 3;

void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: gaugehost check MODULE [--frames N]\n"
                 "       gaugehost cycle MODULE... [--times N] [--frames N] [--memory-slack-kib N]\n"
                 "       gaugehost trace MODULE [--scenario FILE]... [--fps N] [--gauge radio|adi]\n"
                 "                       [--x87-precision 24|53|64]... [--out FOLDER]\n"
                 "\n"
                 "check  loads a gauge module (.gau on Windows, .so on Linux), installs and\n"
                 "       initializes it, runs N frames of update and draw (default 90), clicks\n"
                 "       the middle of every mouse area, sends generate phase 0 and kills it.\n"
                 "       Prints a summary; any fault in the module's records or calls is\n"
                 "       reported and the exit status is 1.\n"
                 "cycle  does the same for each module N times (default 1000) in one process\n"
                 "       and fails if the process's handles grow, or its memory grows by more\n"
                 "       than the slack (default 4096 KiB; raise it under valgrind or sanitizers,\n"
                 "       whose own bookkeeping grows with every load).\n"
                 "trace  flies the module through the scenario (a file, or built-in for the\n"
                 "       bench's built-in flight, the default) with the bench's simulated\n"
                 "       aircraft at N frames per second (default 18), through the bench's own\n"
                 "       flight loop. The module stands where gaugebench run's standard panel\n"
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
                 "       <scenario>.trace, or <scenario>-x87-<bits>.trace.\n");
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "gaugehost: %s\n", message.c_str());
    return 1;
}

struct Flight {
    size_t elements = 0;
    uint32_t plots = 0;
    size_t events = 0;
    std::string gaugeName;
};

// One whole life of a module: load, start, fly, click, generate, kill, unload.
Result<Flight> Fly(const std::string& path, long frames) {
    PanelHost host;
    StartAsTheSimulator(host);
    Result<GaugeId> gauge = host.Load(path);
    if (!gauge) return gauge.error();
    if (Status started = host.Start(*gauge); !started) return started.error();
    for (long frame = 0; frame < frames; ++frame) {
        if (Status ran = host.Frame(*gauge); !ran) return ran.error();
    }
    const GaugeInstance& instance = host.gauge(*gauge);
    if (instance.mouse) {
        for (const MouseNode& node : instance.mouse->nodes()) {
            host.Click(*gauge, node.gaugeBox.x + node.gaugeBox.width / 2, node.gaugeBox.y + node.gaugeBox.height / 2);
        }
    }
    if (Status generated = host.Generate(*gauge, 0); !generated) return generated.error();
    Flight flight{instance.elements.size(), instance.plots, 0, instance.descriptor->gaugeName};
    if (Status killed = host.Kill(*gauge); !killed) return killed.error();
    flight.events = host.events().size();
    host.Unload(*gauge);
    return flight;
}

bool ReadCount(const char* text, long& count) {
    char* end = nullptr;
    count = std::strtol(text, &end, 10);
    return *end == '\0' && count >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        Usage(stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "trace") == 0) {
        Result<TraceOptions> options = ReadTraceOptions(std::vector<std::string>(argv + 2, argv + argc));
        if (!options) {
            std::fprintf(stderr, "gaugehost: %s\n", options.message().c_str());
            Usage(stderr);
            return 2;
        }
        if (options->help) {
            Usage(stdout);
            return 0;
        }
        for (int bits : options->x87Bits) {
            if (Status faithful = X87LoadsExactly(bits); !faithful) {
                std::fprintf(stderr, "gaugehost: %s\n", faithful.message().c_str());
                return kUnfaithfulPrecision;
            }
        }
        Status traced = RunTrace(*options);
        return traced ? 0 : Fail(traced.message());
    }
    if (argc < 3 || (std::strcmp(argv[1], "check") != 0 && std::strcmp(argv[1], "cycle") != 0)) {
        Usage(stderr);
        return 2;
    }
    const bool cycle = std::strcmp(argv[1], "cycle") == 0;
    std::vector<std::string> modules;
    long frames = 90;
    long times = 1000;
    long memorySlackKiB = 4096;  // allocator and loader noise, far below a per-cycle leak
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            if (!ReadCount(argv[++i], frames)) return Fail("--frames takes a whole number");
        } else if (cycle && std::strcmp(argv[i], "--times") == 0 && i + 1 < argc) {
            if (!ReadCount(argv[++i], times)) return Fail("--times takes a whole number");
        } else if (cycle && std::strcmp(argv[i], "--memory-slack-kib") == 0 && i + 1 < argc) {
            if (!ReadCount(argv[++i], memorySlackKiB)) return Fail("--memory-slack-kib takes a whole number");
        } else if (argv[i][0] == '-') {
            Usage(stderr);
            return 2;
        } else {
            modules.push_back(argv[i]);
        }
    }
    if (modules.empty() || (!cycle && modules.size() != 1)) {
        Usage(stderr);
        return 2;
    }

    if (!cycle) {
        Result<Flight> flight = Fly(modules[0], frames);
        if (!flight) return Fail(flight.message());
        std::printf("%s: gauge \"%s\", %zu elements, %ld frames, %u plots, %zu events\n", modules[0].c_str(),
                    flight->gaugeName.c_str(), flight->elements, frames, flight->plots, flight->events);
        return 0;
    }

    // The first cycles settle caches and the loader's own bookkeeping; growth
    // is measured from there on.
    const long settle = times < 10 ? times : 10;
    ProcessCounters settled{0, 0};
    for (long round = 0; round < times; ++round) {
        if (round == settle) settled = ReadProcessCounters();
        for (const std::string& module : modules) {
            Result<Flight> flight = Fly(module, frames);
            if (!flight) return Fail("cycle " + std::to_string(round) + ": " + flight.message());
        }
    }
    const ProcessCounters last = ReadProcessCounters();
    std::printf("%ld cycles of %zu module(s): handles %zu -> %zu, memory %zu -> %zu KiB\n", times, modules.size(),
                settled.handles, last.handles, settled.memoryBytes / 1024, last.memoryBytes / 1024);
    if (times > settle && last.handles > settled.handles) return Fail("handles grow with the cycles");
    if (times > settle && last.memoryBytes > settled.memoryBytes + static_cast<size_t>(memorySlackKiB) * 1024) {
        return Fail("memory grows with the cycles");
    }
    return 0;
}

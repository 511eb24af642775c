// gaugehost: loads a gauge module into the panel host and runs its life
// through, without drawing. The quick check that a built module is sound.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/PanelHost.h"
#include "host/SimulatedEvents.h"

namespace {

// The stream is a parameter because requested help goes to standard output and a wrong call is
// answered on standard error.
void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: gaugehost check MODULE [--frames N]\n"
                 "\n"
                 "Loads a gauge module (.gau on Windows, .so on Linux), installs and\n"
                 "initializes it, runs N frames of update and draw (default 90), sends\n"
                 "generate phase 0, and kills it. Prints a summary; any fault in the\n"
                 "module's records or calls is reported and the exit status is 1.\n");
}

// Returns the exit status, so that main can report and leave in one statement. Status 1 means a
// failed check or a bad frame count; a wrong command line gives 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "gaugehost: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        Usage(stdout);
        return 0;
    }
    if (argc < 3 || std::strcmp(argv[1], "check") != 0) {
        Usage(stderr);
        return 2;
    }
    const std::string path = argv[2];
    long frames = 90;
    for (int i = 3; i < argc; ++i) {
        // The bound keeps the ++i below inside argv; a trailing --frames without a number ends in
        // the usage text.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            // "12x" leaves `end` at the x and is refused. Zero is accepted and runs no frames.
            if (*end != '\0' || frames < 0) return Fail("--frames takes a whole number");
        } else {
            Usage(stderr);
            return 2;
        }
    }

    PanelHost host;
    // The defaults and the hook are in place before the module is loaded, so its first calls
    // already meet them. The hook refers to `host`, which lives until main returns.
    simulated::SetRadioDefaults(host.variables());
    host.SetEventHook([&host](uint32_t id, uint32_t parameter) { simulated::ApplyEvent(host.variables(), id, parameter); });
    Result<GaugeId> gauge = host.Load(path);
    if (!gauge) return Fail(gauge.message());
    if (Status started = host.Start(*gauge); !started) return Fail(started.message());
    for (long frame = 0; frame < frames; ++frame) {
        // The first frame with a fault ends the run; the host's destructor then unloads the gauge.
        if (Status ran = host.Frame(*gauge); !ran) return Fail(ran.message());
    }
    if (Status generated = host.Generate(*gauge, 0); !generated) return Fail(generated.message());
    const GaugeInstance& instance = host.gauge(*gauge);
    const size_t elements = instance.elements.size();
    const uint32_t plots = instance.plots;
    if (Status killed = host.Kill(*gauge); !killed) return Fail(killed.message());
    std::printf("%s: gauge \"%s\", %zu elements, %ld frames, %u plots, %zu events\n", path.c_str(),
                instance.descriptor->gaugeName, elements, frames, plots, host.events().size());
    // Unload destroys the instance and, with it, the library. The summary above still reads the
    // gauge's name through `instance`, so this has to come after it.
    host.Unload(*gauge);
    return 0;
}

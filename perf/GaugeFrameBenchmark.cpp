// What one simulator frame of each gauge's own calls costs the host: update
// then draw, averaged over the three-frame cadence (two quiet frames, one that
// updates and plots every element). No pixels: turning the plotted elements
// into a picture is the bench's render, measured by the panel benchmark.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

#include "frame/HostIds.h"
#include "host/PanelHost.h"
#include "host/SimulatorStart.h"
#include "platform/posix/PlatformControl.h"

using namespace frame;

namespace {

void FlyFrames(benchmark::State& state, const char* module) {
    // Sounds load from Sound/ beside the modules; no audio device is needed
    // for what is measured here.
    if (chdir(GAUGES_DIR) != 0) {
        state.SkipWithError("cannot enter the gauges folder");
        return;
    }
    platform::SetAudioOutput(platform::AudioOutputKind::None);
    platform::SetMessageBoxEcho(false);
    host::PanelHost host;
    host::StartAsTheSimulator(host);
    host.variables().SetDouble(hostvar::kAltitudeMetres, 900.0);
    host.variables().SetDouble(hostvar::kPitchDegrees, 3.0);
    host.variables().SetDouble(hostvar::kBankDegrees, 12.0);
    Result<host::GaugeId> gauge = host.Load(std::string(GAUGES_DIR) + "/" + module);
    if (!gauge.ok() || !host.Start(*gauge).ok()) {
        state.SkipWithError(gauge.ok() ? "the gauge does not start" : gauge.message().c_str());
        return;
    }
    for (auto _ : state) {
        Status frame = host.Frame(*gauge);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    (void)host.Kill(*gauge);
}

void BM_RadioFrame(benchmark::State& state) { FlyFrames(state, "tan/qv737_Radio.so"); }
void BM_AdiFrame(benchmark::State& state) { FlyFrames(state, "Vrex_Blue_ADI.so"); }

BENCHMARK(BM_RadioFrame);
BENCHMARK(BM_AdiFrame);

}  // namespace

BENCHMARK_MAIN();

// The default `gaugebench run` in this process: the built-in approach at 18
// frames per second with every output (PNG frames, preview, contact sheet,
// soundtrack, event log) written into a temporary folder. Processor time of
// the whole process, so that work on other threads counts; the counter is
// frames flown per processor-second (the target is 1000).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/run/BenchRun.h"
#include "flight/Scenario.h"

using namespace bench;
using namespace flight;

namespace fs = std::filesystem;

namespace {

void BM_DefaultRun(benchmark::State& state) {
    RunOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.outputFolder = (fs::temp_directory_path() / ("run-benchmark-" + std::to_string(getpid()))).string();
    options.progress = false;
    Result<Scenario> scenario = ParseScenario(BuiltInScenarioText(), "built-in");
    if (!scenario) {
        state.SkipWithError(scenario.error().message.c_str());
        return;
    }
    const auto framesPerRun = static_cast<double>(FrameCount(scenario->durationSeconds, options.frameRate));
    double frames = 0;
    for (auto _ : state) {
        if (RunBench(options) != 0) {
            state.SkipWithError("the run failed; see its message above");
            break;
        }
        frames += framesPerRun;
    }
    state.counters["frames_per_cpu_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    std::error_code ignored;
    fs::remove_all(options.outputFolder, ignored);
}
BENCHMARK(BM_DefaultRun)->MeasureProcessCPUTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

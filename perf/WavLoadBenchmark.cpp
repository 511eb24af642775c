// How fast WavLoadFile brings a 10 MB PCM file into memory, against a plain
// fread of the same file into a buffer (the limit: no parsing at all) and
// against libsndfile reading the same samples (a peer). Each side allocates
// its buffer per load, as the reader must. Ratios are printed after the run:
// the target is at least 0.8 of the fread limit and faster than libsndfile.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/Platform.h"
#include "sound/WavReader.h"
#include "tests/sound/WavBuilder.h"

namespace {

constexpr size_t kDataBytes = 10u << 20;

const std::string& FixturePath() {
    // The static's initializer writes the file once, at the first call, and later calls only give
    // the path. The process id in the name keeps runs at the same time from sharing a file.
    static const std::string path = [] {
        const char* directory = std::getenv("TMPDIR");
        std::string made = std::string(directory != nullptr ? directory : "/tmp") + "/wav-load-benchmark-" +
                           std::to_string(getpid()) + ".wav";
        using namespace wavtest;
        if (!WriteFile(made, Riff({PcmFormat(2, 44100, 16), DataChunk(kDataBytes)}))) std::abort();
        return made;
    }();
    return path;
}

void FreadLimit(benchmark::State& state) {
    const std::string& path = FixturePath();
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        const long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        void* buffer = std::malloc(static_cast<size_t>(size));
        benchmark::DoNotOptimize(std::fread(buffer, 1, static_cast<size_t>(size), file));
        std::fclose(file);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
    // Counts the sample data rather than the file's size, which includes the headers, so that the
    // three benchmarks report rates on the same basis.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataBytes));
}

void WavLoad(benchmark::State& state) {
    const std::string& path = FixturePath();
    for (auto _ : state) {
        uint32_t dataBytes = 0;
        WavFormat* format = nullptr;
        uint8_t* data = nullptr;
        // The size is compared as well, so that a short load cannot pass for a fast one.
        if (WavLoadFile(path.c_str(), &dataBytes, &format, &data) != 0 || dataBytes != kDataBytes) {
            state.SkipWithError("load failed");
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            break;
        }
        benchmark::DoNotOptimize(data);
        // Both blocks are handed over to the caller, and freeing them is timed here just as free
        // is in the other two.
        platform::GlobalFreeBlock(format);
        platform::GlobalFreeBlock(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataBytes));
}

void Libsndfile(benchmark::State& state) {
    const std::string& path = FixturePath();
    for (auto _ : state) {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (file == nullptr) {
            state.SkipWithError("libsndfile cannot open the file");
            break;
        }
        // A frame holds one sample per channel, so the buffer needs frames times channels shorts,
        // while sf_readf_short below counts in frames.
        const auto samples = static_cast<size_t>(info.frames * info.channels);
        auto* buffer = static_cast<short*>(std::malloc(samples * sizeof(short)));
        benchmark::DoNotOptimize(sf_readf_short(file, buffer, info.frames));
        sf_close(file);
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataBytes));
}

BENCHMARK(FreadLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(WavLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(Libsndfile)->Unit(benchmark::kMillisecond);

// Keeps the median time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The library makes a median only when a benchmark is repeated, so a run without
            // repetitions leaves the map empty. The time is in the benchmark's own unit; the
            // ratios hold because all three are registered in milliseconds.
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // If a filter kept every benchmark from running, this call first creates the file and then
    // removes it.
    std::remove(FixturePath().c_str());
    const auto& m = reporter.medians;
    // Ratios need all three medians; with a filter or without repetitions nothing more is printed.
    if (m.count("FreadLimit") && m.count("WavLoad") && m.count("Libsndfile")) {
        // The medians are times, so the speed ratio is the other side's time over WavLoad's: 4 ms
        // for fread against 5 ms for WavLoad gives 0.80. A missed target changes the printed word,
        // not the exit status.
        const double ofLimit = m.at("FreadLimit") / m.at("WavLoad");
        const double overPeer = m.at("Libsndfile") / m.at("WavLoad");
        std::printf("\nWavLoadFile speed as a share of the fread limit: %.2f (target at least 0.80) %s\n", ofLimit,
                    ofLimit >= 0.8 ? "met" : "MISSED");
        std::printf("WavLoadFile speed over libsndfile's:             %.2f (target above 1.00) %s\n", overPeer,
                    overPeer > 1.0 ? "met" : "MISSED");
    }
    return 0;
}

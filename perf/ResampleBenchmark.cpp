// The radio stack drawn at half size, as a panel file's `229, 612` asks:
// its 458 x 1225 picture resampled, as on each frame its elements change
// (1225 rows do not halve whole, so this is the general area average).
// Beside it, a picture with translucent pixels (filtered premultiplied), a
// plain copy of the stack's canvas as the limit, and the whole 746 x 1225
// panel halved for the preview, every third frame of a default run.
#include <benchmark/benchmark.h>

#include "bench/output/Downscale.h"
#include "bench/render/Resample.h"

using namespace bench;

namespace {

constexpr int32_t kRadioWidth = 458;
constexpr int32_t kRadioHeight = 1225;
constexpr int32_t kPanelWidth = 746;

Canvas Picture(int32_t width, int32_t height, uint8_t alpha) {
    Canvas canvas(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            canvas.at(x, y) = Rgba{static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(y * 3), alpha};
        }
    }
    return canvas;
}

void ScaleToHalf(benchmark::State& state, uint8_t alpha) {
    const Canvas source = Picture(kRadioWidth, kRadioHeight, alpha);
    Resampler resampler;
    Canvas target;
    for (auto _ : state) {
        resampler.Scale(source, kRadioWidth / 2, kRadioHeight / 2, target);
        benchmark::DoNotOptimize(target.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ResampleRadioStackHalf(benchmark::State& state) { ScaleToHalf(state, 255); }
BENCHMARK(BM_ResampleRadioStackHalf)->Unit(benchmark::kMicrosecond);

void BM_ResampleRadioStackHalfTranslucent(benchmark::State& state) { ScaleToHalf(state, 200); }
BENCHMARK(BM_ResampleRadioStackHalfTranslucent)->Unit(benchmark::kMicrosecond);

void BM_CanvasCopyRadioStack(benchmark::State& state) {
    const Canvas source = Picture(kRadioWidth, kRadioHeight, 255);
    Canvas target(kRadioWidth, kRadioHeight);
    for (auto _ : state) {
        target.Paste(source, 0, 0);
        benchmark::DoNotOptimize(target.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasCopyRadioStack)->Unit(benchmark::kMicrosecond);

void BM_DownscalePanelHalf(benchmark::State& state) {
    const Canvas panel = Picture(kPanelWidth, kRadioHeight, 255);
    for (auto _ : state) {
        const Canvas half = Downscale(panel, 2);
        benchmark::DoNotOptimize(half.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DownscalePanelHalf)->Unit(benchmark::kMicrosecond);

}  // namespace

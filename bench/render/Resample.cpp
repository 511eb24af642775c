#include "bench/render/Resample.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Everything stays within 16 bits, which the vectoriser handles eight to a
// register: weights are in 1/128 (Resampler::kOne); the pass down sums
// bytes times weights (at most 255 x 128); the pass across takes those sums
// in halves of a level (at most 510), sums them times weights again (at
// most 65280) and rounds to a level. Halving takes no rounding until the
// last step, so each 2 x 2 block's mean comes out exact.
constexpr int kDownShift = 6;         // 1/128 of a level down to halves
constexpr int kAcrossShift = 8;       // halves times 1/128 down to levels
constexpr uint16_t kAcrossHalf = 128;  // half a level, for rounding

uint8_t Premultiply(uint8_t colour, uint8_t alpha) { return static_cast<uint8_t>((colour * alpha + 127) / 255); }

uint8_t Unpremultiply(uint32_t colour, uint32_t alpha) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
}

}  // namespace

Resampler::Axis Resampler::Taps(int32_t sourceSize, int32_t targetSize) {
    Axis axis;
    axis.sourceSize = sourceSize;
    axis.targetSize = targetSize;
    const double scale = static_cast<double>(sourceSize) / targetSize;  // source pixels per target pixel
    std::vector<double> weights;
    std::vector<std::vector<int32_t>> pixels;  // each target pixel's whole weights
    for (int32_t out = 0; out < targetSize; ++out) {
        weights.clear();
        int32_t first = out;
        if (targetSize == sourceSize) {
            weights.push_back(1);
        } else if (targetSize < sourceSize) {
            // The target pixel covers [low, high) of the source.
            const double low = out * scale;
            const double high = (out + 1) * scale;
            first = static_cast<int32_t>(low);
            const int32_t end = std::min(sourceSize, static_cast<int32_t>(std::ceil(high)));
            for (int32_t i = first; i < end; ++i) weights.push_back((std::min<double>(high, i + 1) - std::max<double>(low, i)) / scale);
        } else {
            // The target pixel's centre in source pixels, held at the edge pixels' centres.
            const double centre = std::clamp((out + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceSize - 1));
            first = static_cast<int32_t>(centre);
            const double fraction = centre - first;
            weights.push_back(1 - fraction);
            if (first + 1 < sourceSize) weights.push_back(fraction);
        }
        // Rounded to whole weights, the largest taking what rounding left over,
        // so that each target pixel's weights sum to one exactly: a flat
        // picture stays flat and the mean is kept.
        std::vector<int32_t> whole(weights.size());
        int32_t sum = 0;
        for (size_t i = 0; i < weights.size(); ++i) sum += whole[i] = static_cast<int32_t>(std::lround(weights[i] * kOne));
        *std::max_element(whole.begin(), whole.end()) += kOne - sum;
        // Taps that rounded to nothing at either end are left out.
        while (whole.back() == 0) whole.pop_back();
        while (whole.front() == 0) whole.erase(whole.begin()), ++first;
        axis.taps = std::max(axis.taps, static_cast<int32_t>(whole.size()));
        axis.first.push_back(first);
        pixels.push_back(std::move(whole));
    }
    // Every target pixel gets as many taps as the most needs, the extra ones
    // weighing nothing; those at the far end move back to stay inside the source.
    for (int32_t out = 0; out < targetSize; ++out) {
        std::vector<int32_t>& whole = pixels[out];
        int32_t& first = axis.first[out];
        const int32_t pastEnd = first + axis.taps - sourceSize;
        if (pastEnd > 0) {
            whole.insert(whole.begin(), static_cast<size_t>(pastEnd), 0);
            first -= pastEnd;
        }
        whole.resize(static_cast<size_t>(axis.taps), 0);
        for (int32_t weight : whole) axis.weights.push_back(static_cast<uint16_t>(weight));
    }
    return axis;
}

// Halving an opaque picture, as the preview does every time: each 2 x 2
// block's mean to the nearest level, halves up, which is what the weights
// of one half (Taps) give. One pass over each pair of rows, counted by the
// target pixel so that the compiler can tell the trip count and vectorise
// it, with no row of sums between: this runs on every preview frame.
void Resampler::Halve(const Canvas& source, const PixelRect& area, Canvas& target) {
    constexpr size_t kChannels = sizeof(Rgba);
    for (int32_t y = 0; y < target.height(); ++y) {
        const auto* top = reinterpret_cast<const uint8_t*>(source.row(area.y + 2 * y) + area.x);
        const auto* bottom = reinterpret_cast<const uint8_t*>(source.row(area.y + 2 * y + 1) + area.x);
        auto* out = reinterpret_cast<uint8_t*>(target.row(y));
        const size_t width = static_cast<size_t>(target.width());
        for (size_t x = 0; x < width; ++x) {
            const size_t left = 2 * kChannels * x;
            for (size_t c = 0; c < kChannels; ++c) {
                const int sum = top[left + c] + top[left + kChannels + c] + bottom[left + c] + bottom[left + kChannels + c];
                out[kChannels * x + c] = static_cast<uint8_t>((sum + 2) >> 2);
            }
        }
    }
}

void Resampler::Scale(const Canvas& source, int32_t width, int32_t height, Canvas& target) {
    if (width == source.width() && height == source.height()) {
        target = source;
        return;
    }
    Scale(source, source.bounds(), width, height, target);
}

void Resampler::Scale(const Canvas& source, const PixelRect& area, int32_t width, int32_t height, Canvas& target) {
    if (width <= 0 || height <= 0 || area.empty()) {
        target = Canvas();
        return;
    }
    if (target.width() != width || target.height() != height) target = Canvas(width, height);
    const std::vector<Rgba>& pixels = source.pixels();
    uint8_t alphas = 255;  // every alpha and-ed: a loop without an exit, which the compiler vectorises
    for (const Rgba& p : pixels) alphas &= p.a;
    const bool opaque = alphas == 255;
    if (opaque && width * 2 == area.width && height * 2 == area.height) {
        Halve(source, area, target);
        return;
    }

    if (columns_.sourceSize != area.width || columns_.targetSize != width) {
        columns_ = Taps(area.width, width);
        // Each column weight once for each of the pixel's four channels, tap by tap.
        columnLaneWeights_.assign(static_cast<size_t>(columns_.taps) * width * 4, 0);
        for (int32_t tap = 0; tap < columns_.taps; ++tap) {
            for (int32_t x = 0; x < width; ++x) {
                const uint16_t weight = columns_.weights[static_cast<size_t>(x) * columns_.taps + tap];
                std::fill_n(&columnLaneWeights_[(static_cast<size_t>(tap) * width + x) * 4], 4, weight);
            }
        }
        gathered_.resize(static_cast<size_t>(width) * 4);
        across_.resize(static_cast<size_t>(width) * 4);
    }
    if (rows_.sourceSize != area.height || rows_.targetSize != height) rows_ = Taps(area.height, height);

    const Rgba* input = pixels.data();
    if (!opaque) {
        premultiplied_.resize(pixels.size());
        std::transform(pixels.begin(), pixels.end(), premultiplied_.begin(), [](const Rgba& p) {
            return Rgba{Premultiply(p.r, p.a), Premultiply(p.g, p.a), Premultiply(p.b, p.a), p.a};
        });
        input = premultiplied_.data();
    }

    const size_t rowBytes = static_cast<size_t>(area.width) * sizeof(Rgba);
    sums_.resize(rowBytes);
    uint16_t* sums = sums_.data();
    for (int32_t y = 0; y < height; ++y) {
        // Down: each byte of the row summed over the row's taps, plain loops
        // the compiler vectorises.
        const uint16_t* weights = &rows_.weights[static_cast<size_t>(y) * rows_.taps];
        bool summing = false;
        for (int32_t tap = 0; tap < rows_.taps; ++tap) {
            const uint16_t weight = weights[tap];
            if (weight == 0) continue;
            const size_t row = static_cast<size_t>(area.y + rows_.first[y] + tap);
            const auto* bytes = reinterpret_cast<const uint8_t*>(input + row * source.width() + area.x);
            if (summing) {
                for (size_t i = 0; i < rowBytes; ++i) sums[i] = static_cast<uint16_t>(sums[i] + bytes[i] * weight);
            } else {
                for (size_t i = 0; i < rowBytes; ++i) sums[i] = static_cast<uint16_t>(bytes[i] * weight);
                summing = true;
            }
        }
        // Across, one tap at a time: each target pixel's source column for
        // the tap gathered into a row of its own, then that row times the
        // tap's weights added to the row of results, channel by channel, in
        // plain loops over the row that the compiler vectorises.
        const size_t lanes = static_cast<size_t>(width) * 4;
        uint16_t* across = across_.data();
        uint16_t* gathered = gathered_.data();
        std::fill_n(across, lanes, kAcrossHalf);
        for (int32_t tap = 0; tap < columns_.taps; ++tap) {
            for (int32_t x = 0; x < width; ++x) {
                const uint16_t* column = sums + static_cast<size_t>(columns_.first[x] + tap) * 4;
                std::copy(column, column + 4, gathered + static_cast<size_t>(x) * 4);
            }
            const uint16_t* laneWeights = &columnLaneWeights_[static_cast<size_t>(tap) * lanes];
            for (size_t i = 0; i < lanes; ++i) across[i] = static_cast<uint16_t>(across[i] + (gathered[i] >> kDownShift) * laneWeights[i]);
        }
        auto* out = reinterpret_cast<uint8_t*>(target.row(y));
        for (size_t i = 0; i < lanes; ++i) out[i] = static_cast<uint8_t>(across[i] >> kAcrossShift);
        if (!opaque) {
            for (int32_t x = 0; x < width; ++x) {
                Rgba& p = target.row(y)[x];
                p = p.a == 0 ? Rgba{0, 0, 0, 0} : Rgba{Unpremultiply(p.r, p.a), Unpremultiply(p.g, p.a), Unpremultiply(p.b, p.a), p.a};
            }
        }
    }
}

Canvas Resample(const Canvas& source, int32_t width, int32_t height) {
    Resampler resampler;
    Canvas target;
    resampler.Scale(source, width, height, target);
    return target;
}

}  // namespace bench

#include "tools/bitmapgen/Quantizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace {

using Lab = std::array<double, 3>;

uint32_t Pack(Rgb c) { return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b; }

double LinearChannel(uint8_t value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// sRGB to L*a*b* under D65, where Euclidean distance follows what the eye sees.
Lab ToLab(Rgb c) {
    const double r = LinearChannel(c.r), g = LinearChannel(c.g), b = LinearChannel(c.b);
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b,
                           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i) {
        f[i] = xyz[i] > 216.0 / 24389.0 ? std::cbrt(xyz[i]) : (24389.0 / 27.0 * xyz[i] + 16.0) / 116.0;
    }
    return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

double Distance2(const Lab& a, const Lab& b) {
    const double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

struct ColourCount {
    Rgb colour;
    Lab lab;
    uint64_t count;
};

// A run of the histogram that becomes one table entry.
struct Box {
    size_t begin;
    size_t end;
    double spread;  // weighted squared deviation from the box's mean, in L*a*b*
    int axis;       // the axis of largest spread
};

Box MeasureBox(const std::vector<ColourCount>& colours, size_t begin, size_t end) {
    double weight = 0;
    Lab sum{0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        weight += static_cast<double>(colours[i].count);
        for (int a = 0; a < 3; ++a) sum[a] += colours[i].lab[a] * static_cast<double>(colours[i].count);
    }
    Lab axisSpread{0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        for (int a = 0; a < 3; ++a) {
            const double d = colours[i].lab[a] - sum[a] / weight;
            axisSpread[a] += d * d * static_cast<double>(colours[i].count);
        }
    }
    const int axis = static_cast<int>(std::max_element(axisSpread.begin(), axisSpread.end()) - axisSpread.begin());
    return Box{begin, end, axisSpread[0] + axisSpread[1] + axisSpread[2], axis};
}

// Splits the box of largest spread at its weighted median until there are
// `entries` boxes or no box holds two colours.
std::vector<Box> MedianCut(std::vector<ColourCount>& colours, size_t entries) {
    std::vector<Box> boxes{MeasureBox(colours, 0, colours.size())};
    while (boxes.size() < entries) {
        auto widest = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            if (it->end - it->begin < 2) continue;
            if (widest == boxes.end() || it->spread > widest->spread) widest = it;
        }
        if (widest == boxes.end()) break;
        const Box box = *widest;
        const auto first = colours.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [axis = box.axis](const ColourCount& a, const ColourCount& b) {
            if (a.lab[axis] != b.lab[axis]) return a.lab[axis] < b.lab[axis];
            return Pack(a.colour) < Pack(b.colour);
        });
        uint64_t total = 0;
        for (auto it = first; it != last; ++it) total += it->count;
        uint64_t below = 0;
        size_t split = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            below += colours[i].count;
            split = i + 1;
            if (2 * below >= total) break;
        }
        *widest = MeasureBox(colours, box.begin, split);
        boxes.push_back(MeasureBox(colours, split, box.end));
    }
    return boxes;
}

Rgb MeanColour(const std::vector<ColourCount>& colours, const Box& box) {
    double weight = 0, r = 0, g = 0, b = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        const double w = static_cast<double>(colours[i].count);
        weight += w;
        r += colours[i].colour.r * w;
        g += colours[i].colour.g * w;
        b += colours[i].colour.b * w;
    }
    auto channel = [weight](double sum) { return static_cast<uint8_t>(std::lround(std::clamp(sum / weight, 0.0, 255.0))); };
    return Rgb{channel(r), channel(g), channel(b)};
}

}  // namespace

Result<IndexedBitmap> Quantize(const TrueColourPicture& picture, ColourKey key) {
    const size_t pixelCount = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != pixelCount) {
        return Error{"picture size and pixel count disagree"};
    }
    const bool keyed = key == ColourKey::kPureBlack;

    std::unordered_map<uint32_t, uint64_t> histogram;
    for (const Rgb& pixel : picture.pixels) {
        if (keyed && pixel == kKeyBlack) continue;
        ++histogram[Pack(pixel)];
    }
    std::vector<ColourCount> colours;
    colours.reserve(histogram.size());
    for (const auto& [packed, count] : histogram) {
        const Rgb colour{static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8), static_cast<uint8_t>(packed)};
        colours.push_back({colour, ToLab(colour), count});
    }
    // The hash map's order is not fixed; the table must be.
    std::sort(colours.begin(), colours.end(),
              [](const ColourCount& a, const ColourCount& b) { return Pack(a.colour) < Pack(b.colour); });

    IndexedBitmap bitmap;
    bitmap.width = picture.width;
    bitmap.height = picture.height;
    bitmap.paletteEntries = 256;
    bitmap.palette.fill(kKeyBlack);
    // Index 0 is the key in a keyed picture, so no drawn colour can take it.
    const size_t firstDrawn = keyed ? 1 : 0;
    const size_t drawnEntries = bitmap.palette.size() - firstDrawn;

    std::vector<Rgb> table;
    if (colours.size() <= drawnEntries) {
        for (const ColourCount& c : colours) table.push_back(c.colour);
    } else {
        std::vector<ColourCount> working = colours;
        for (const Box& box : MedianCut(working, drawnEntries)) table.push_back(MeanColour(working, box));
        std::sort(table.begin(), table.end(), [](Rgb a, Rgb b) { return Pack(a) < Pack(b); });
        table.erase(std::unique(table.begin(), table.end()), table.end());
    }
    std::vector<Lab> tableLab;
    for (Rgb& entry : table) {
        // A mean of dark drawn colours may round to pure black; keep it drawn.
        if (keyed && entry == kKeyBlack) entry = kMaskOpen;
        tableLab.push_back(ToLab(entry));
    }
    std::copy(table.begin(), table.end(), bitmap.palette.begin() + static_cast<std::ptrdiff_t>(firstDrawn));

    std::unordered_map<uint32_t, uint8_t> indexOf;
    for (const ColourCount& c : colours) {
        size_t best = 0;
        double bestDistance = Distance2(c.lab, tableLab[0]);
        for (size_t i = 1; i < tableLab.size(); ++i) {
            const double d = Distance2(c.lab, tableLab[i]);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        indexOf[Pack(c.colour)] = static_cast<uint8_t>(best + firstDrawn);
    }
    bitmap.pixels.resize(pixelCount);
    for (size_t i = 0; i < pixelCount; ++i) {
        const Rgb pixel = picture.pixels[i];
        bitmap.pixels[i] = keyed && pixel == kKeyBlack ? 0 : indexOf.at(Pack(pixel));
    }
    return bitmap;
}

/*
 * Turns a full-colour picture into palette indices by working on its distinct colours instead of
 * its pixels. Quantize counts each colour other than pure black and puts the counts in a fixed
 * order. It then either takes the colours as the table or has CutBoxes split them into ranges,
 * MeanColour average each range and Refine adjust the averages. Distances and cuts are measured in
 * L*a*b*, while averages are taken on the RGB channels. The boxes hold index ranges into one
 * shared vector, so they mean something only with the vector that CutBoxes reordered.
 */
#include "tools/bitmapgen/Quantizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace bitmapgen {

using host::IndexedBitmap;
using host::Rgb;

namespace {

using Lab = std::array<double, 3>;

// Red is the highest byte, so {1, 2, 3} packs to 0x010203. The number serves both as hash key and
// as the fixed sort order, and Quantize unpacks it with the same shifts.
uint32_t Pack(Rgb c) { return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b; }

// Undoes the sRGB transfer curve, giving 0 to 1. The darkest values lie on its straight part: 10
// gives 0.0392 and is divided by 12.92, while 11 gives 0.0431 and takes the power.
double LinearChannel(uint8_t value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// sRGB to L*a*b* under D65, where Euclidean distance follows what the eye sees.
Lab ToLab(Rgb c) {
    const double r = LinearChannel(c.r), g = LinearChannel(c.g), b = LinearChannel(c.b);
    // Each sum is divided by the white point's value (Y's is 1), so white comes out near 1 on all
    // three and ends at L* 100 with a* and b* near 0.
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * b,
                           (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i) {
        // The two branches meet at the threshold: 216/24389 gives 6/29 by the cube root and (8 +
        // 16) / 116 = 6/29 by the line, so close dark colours do not jump apart.
        f[i] = xyz[i] > 216.0 / 24389.0 ? std::cbrt(xyz[i]) : (24389.0 / 27.0 * xyz[i] + 16.0) / 116.0;
    }
    return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

// Left squared because callers only compare distances, and the root would not change their order.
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
struct ColourBox {
    size_t begin;
    size_t end;
    double spread;  // weighted squared deviation from the box's mean, in L*a*b*
    int axis;       // the axis of largest spread
};

// Takes two passes, since the deviations need the finished mean. The range must not be empty, or
// the weight it divides by is 0. The spread is a total and not an average, so a slightly varied
// colour that covers many pixels can outrank a rare outlier when CutBoxes picks the next box.
ColourBox MeasureBox(const std::vector<ColourCount>& colours, size_t begin, size_t end) {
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
    return ColourBox{begin, end, axisSpread[0] + axisSpread[1] + axisSpread[2], axis};
}

// Where to cut a run sorted along `axis`: the cut that leaves the least
// squared deviation along that axis on the two sides together.
size_t BestCut(const std::vector<ColourCount>& colours, size_t begin, size_t end, int axis) {
    double weight = 0, sum = 0, squares = 0;
    for (size_t i = begin; i < end; ++i) {
        const double w = static_cast<double>(colours[i].count), v = colours[i].lab[axis];
        weight += w;
        sum += w * v;
        squares += w * v * v;
    }
    // A negative best means that no cut has been tried yet.
    double leftWeight = 0, leftSum = 0, leftSquares = 0, best = -1;
    size_t cut = begin + 1;
    // Stops one short of the end so that the right side keeps at least one colour and its weight
    // stays above 0. The range therefore needs two colours or more.
    for (size_t i = begin; i + 1 < end; ++i) {
        const double w = static_cast<double>(colours[i].count), v = colours[i].lab[axis];
        leftWeight += w;
        leftSum += w * v;
        leftSquares += w * v * v;
        const double rightWeight = weight - leftWeight, rightSum = sum - leftSum;
        // The squared deviation of a side is its sum of squares less sum * sum / weight, so
        // running totals price each cut in one pass. For values 0, 1, 10 of count 1, cutting after
        // 0 costs 0 + (101 - 60.5) = 40.5 and cutting after 1 costs 0.5 + 0, so the cut falls
        // before 10.
        const double spread = leftSquares - leftSum * leftSum / leftWeight + (squares - leftSquares) -
                              rightSum * rightSum / rightWeight;
        if (best < 0 || spread < best) {
            best = spread;
            cut = i + 1;
        }
    }
    return cut;
}

// Splits the box of largest spread, along its widest axis, until there are
// `entries` boxes or no box holds two colours.
std::vector<ColourBox> CutBoxes(std::vector<ColourCount>& colours, size_t entries) {
    std::vector<ColourBox> boxes{MeasureBox(colours, 0, colours.size())};
    while (boxes.size() < entries) {
        auto widest = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it) {
            // A single colour cannot be cut, and BestCut needs two.
            if (it->end - it->begin < 2) continue;
            if (widest == boxes.end() || it->spread > widest->spread) widest = it;
        }
        if (widest == boxes.end()) break;
        // Copied because the entry is overwritten with its left half before the right half is
        // measured, which still needs the old end.
        const ColourBox box = *widest;
        // Only this box's own range is reordered, so the ranges of the other boxes keep their
        // colours. Equal coordinates fall back to the packed colour, because std::sort does not
        // keep the order of equals and the result must not vary.
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [axis = box.axis](const ColourCount& a, const ColourCount& b) {
                      if (a.lab[axis] != b.lab[axis]) return a.lab[axis] < b.lab[axis];
                      return Pack(a.colour) < Pack(b.colour);
                  });
        const size_t cut = BestCut(colours, box.begin, box.end, box.axis);
        *widest = MeasureBox(colours, box.begin, cut);
        boxes.push_back(MeasureBox(colours, cut, box.end));
    }
    return boxes;
}

// The table must hold at least one entry. On a tie the lowest index wins, so duplicate entries
// still give one definite answer.
size_t Nearest(const Lab& colour, const std::vector<Lab>& table) {
    size_t best = 0;
    double bestDistance = Distance2(colour, table[0]);
    for (size_t i = 1; i < table.size(); ++i) {
        const double d = Distance2(colour, table[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

Rgb RoundedColour(double r, double g, double b) {
    auto channel = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return Rgb{channel(r), channel(g), channel(b)};
}

// A few rounds of moving each entry to the mean of the colours nearest it,
// which mends the cuts that went through a group of close colours.
void Refine(const std::vector<ColourCount>& colours, std::vector<Rgb>& table) {
    // The number of rounds is fixed, with no test for convergence, which bounds the work.
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Lab> tableLab;
        for (const Rgb& entry : table) tableLab.push_back(ToLab(entry));
        std::vector<std::array<double, 4>> sums(table.size(), {0, 0, 0, 0});
        for (const ColourCount& c : colours) {
            auto& sum = sums[Nearest(c.lab, tableLab)];
            const double w = static_cast<double>(c.count);
            sum[0] += c.colour.r * w;
            sum[1] += c.colour.g * w;
            sum[2] += c.colour.b * w;
            sum[3] += w;
        }
        for (size_t i = 0; i < table.size(); ++i) {
            // An entry that attracted no colour keeps its value, which also avoids a division by
            // 0. Entries can become equal here; Quantize removes the duplicates afterwards.
            if (sums[i][3] > 0) table[i] = RoundedColour(sums[i][0] / sums[i][3], sums[i][1] / sums[i][3], sums[i][2] / sums[i][3]);
        }
    }
}

Rgb MeanColour(const std::vector<ColourCount>& colours, const ColourBox& box) {
    double weight = 0, r = 0, g = 0, b = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
        const double w = static_cast<double>(colours[i].count);
        weight += w;
        r += colours[i].colour.r * w;
        g += colours[i].colour.g * w;
        b += colours[i].colour.b * w;
    }
    return RoundedColour(r / weight, g / weight, b / weight);
}

}  // namespace

Result<IndexedBitmap> Quantize(const TrueColourPicture& picture) {
    const size_t pixelCount = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != pixelCount) {
        return Error{"picture size and pixel count disagree"};
    }
    std::unordered_map<uint32_t, uint64_t> histogram;
    for (const Rgb& pixel : picture.pixels) {
        // Pure black is left out, so it neither uses up a drawn entry nor darkens a mean.
        if (pixel != kKeyBlack) ++histogram[Pack(pixel)];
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
    // Entry 0 is pure black and no other colour may take it.
    const size_t firstDrawn = 1;
    const size_t drawnEntries = bitmap.palette.size() - firstDrawn;

    std::vector<Rgb> table;
    if (colours.size() <= drawnEntries) {
        for (const ColourCount& c : colours) table.push_back(c.colour);
    } else {
        // CutBoxes reorders its input and its boxes index that order, so it gets a copy, and
        // MeanColour must read the same copy.
        std::vector<ColourCount> working = colours;
        for (const ColourBox& box : CutBoxes(working, drawnEntries)) table.push_back(MeanColour(working, box));
        Refine(colours, table);
        std::sort(table.begin(), table.end(), [](Rgb a, Rgb b) { return Pack(a) < Pack(b); });
        table.erase(std::unique(table.begin(), table.end()), table.end());
    }
    std::vector<Lab> tableLab;
    for (Rgb& entry : table) {
        // A mean of dark colours may round to pure black; keep it drawn.
        if (entry == kKeyBlack) entry = kMaskOpen;
        // Converted after the replacement above, so that the distances match the colours really
        // stored in the palette.
        tableLab.push_back(ToLab(entry));
    }
    std::copy(table.begin(), table.end(), bitmap.palette.begin() + static_cast<std::ptrdiff_t>(firstDrawn));

    std::unordered_map<uint32_t, uint8_t> indexOf;
    // Each distinct colour is matched once, and the pixel loop only looks it up. With 255 drawn
    // entries the largest index is 254 + 1 = 255, which still fits the byte. A picture of nothing
    // but pure black has an empty table, but then this loop does not run.
    for (const ColourCount& c : colours) indexOf[Pack(c.colour)] = static_cast<uint8_t>(Nearest(c.lab, tableLab) + firstDrawn);
    bitmap.pixels.resize(pixelCount);
    for (size_t i = 0; i < pixelCount; ++i) {
        const Rgb pixel = picture.pixels[i];
        // The lookup cannot miss, because the histogram counted every pixel colour except pure
        // black.
        bitmap.pixels[i] = pixel == kKeyBlack ? 0 : indexOf.at(Pack(pixel));
    }
    return bitmap;
}

}  // namespace bitmapgen

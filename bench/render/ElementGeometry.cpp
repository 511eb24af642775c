/*
 * Works out where slides, needles and sprites lie from their input values alone, with no state
 * kept between calls. Slides turn each axis value into a fraction of the room left in the mask,
 * needles interpolate between scale points, and sprites get a shift and a turn that SpriteRow
 * later undoes.
 */
#include "bench/render/ElementGeometry.h"

#include <algorithm>
#include <cmath>

namespace bench {

using namespace frame;

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double TravelFraction(double value, double minimum, double maximum) {
    if (minimum == maximum || std::isnan(value)) return 0.5;
    // Works for reversed ends too: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
    return std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
}

Point SlidePosition(const SlideInputs& slide, Size picture, Size mask) {
    // A picture larger than its mask gets no travel and stays at the mask's corner.
    const double xTravel = std::max(0, mask.width - picture.width);
    const double yTravel = std::max(0, mask.height - picture.height);
    return Point{
        slide.position.x + static_cast<int32_t>(std::lround(TravelFraction(slide.xValue, slide.xMin, slide.xMax) * xTravel)),
        slide.position.y + static_cast<int32_t>(std::lround(TravelFraction(slide.yValue, slide.yMin, slide.yMax) * yTravel)),
    };
}

std::optional<PointF> NeedleTarget(const ScalePoint* points, uint32_t count, double value) {
    if (points == nullptr || count == 0) return std::nullopt;
    auto at = [&](uint32_t i) { return PointF{static_cast<double>(points[i].point.x), static_cast<double>(points[i].point.y)}; };
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const double a = points[i].value;
        const double b = points[i + 1].value;
        // Neighbouring values may rise or fall, and the first pair enclosing the value wins.
        if (value < std::min(a, b) || value > std::max(a, b)) continue;
        // Equal values would divide by zero, so the first point is taken.
        const double t = a == b ? 0.0 : (value - a) / (b - a);
        const PointF from = at(i);
        const PointF to = at(i + 1);
        return PointF{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    }
    // Beyond the table: the end point whose value lies nearer.
    uint32_t nearest = 0;
    for (uint32_t i = 1; i < count; ++i) {
        // On a tie the earlier point stays.
        if (std::fabs(points[i].value - value) < std::fabs(points[nearest].value - value)) nearest = i;
    }
    return at(nearest);
}

SpritePlacement PlaceSprite(const SpriteInputs& sprite) {
    const double angleRadians = sprite.angleValue * sprite.angleScale * kPi / 180.0;
    return SpritePlacement{
        PointF{static_cast<double>(sprite.centre.x), static_cast<double>(sprite.centre.y)},
        PointF{sprite.xValue * sprite.xScale * sprite.factorX, sprite.yValue * sprite.yScale * sprite.factorY},
        std::cos(angleRadians),
        std::sin(angleRadians),
    };
}

}  // namespace bench

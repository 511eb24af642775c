#pragma once
// Where the host puts the moving elements, as pure functions of their
// inputs, so tests can check the maths without pictures.
#include <cstdint>
#include <optional>

#include "bench/render/ElementInputs.h"
#include "frame/Elements.h"

namespace bench {

struct PointF {
    double x;
    double y;
};

// Where a value lies along a slide's travel, 0 at the minimum's end (left or
// top) and 1 at the maximum's (right or bottom), held at the ends. An axis
// whose two ends are equal does not move and stays in the middle.
double TravelFraction(double value, double minimum, double maximum);

// The top-left corner of a slide's picture inside its mask, in gauge pixels.
frame::Point SlidePosition(const SlideInputs& slide, frame::Size picture, frame::Size mask);

// The point a needle aims at: linear in value between the two nearest scale
// points that enclose it, the nearer end point beyond the table. None for
// an empty table.
std::optional<PointF> NeedleTarget(const frame::ScalePoint* points, uint32_t count, double value);

// How a sprite's texture lies on the gauge: its centre on `centre`, shifted
// along its own axes by `shift` pixels and then turned clockwise on screen
// by the angle about `centre`. The values pass through their scales
// and factors: x and y through xScale·factorX and yScale·factorY pixels per
// unit, the angle through angleScale degrees per unit, so with the ADI's
// records one degree of pitch moves the horizon 1.2 pixels, pitching up
// moves it down, and a bank to the right turns it to the left.
struct SpritePlacement {
    PointF centre;
    PointF shift;
    double cosine;  // of the angle, worked out once per draw
    double sine;
};
SpritePlacement PlaceSprite(const SpriteInputs& sprite);

// The texture points seen along one row of gauge pixels (both in pixel
// coordinates with the texture's top-left texel centre at 0.5, 0.5): what
// the row adds to the sums is worked out once per row.
class SpriteRow {
public:
    SpriteRow(const SpritePlacement& placement, frame::Size texture, double gaugeY)
        : centreX_(placement.centre.x), cosine_(placement.cosine), sine_(placement.sine),
          rowU_((gaugeY - placement.centre.y) * placement.sine), rowV_((gaugeY - placement.centre.y) * placement.cosine),
          shiftX_(placement.shift.x), shiftY_(placement.shift.y), halfWidth_(texture.width / 2.0),
          halfHeight_(texture.height / 2.0) {}
    // Undo the turn, then the shift, then move the origin to the texture's corner.
    PointF At(double gaugeX) const {
        const double dx = gaugeX - centreX_;
        return PointF{dx * cosine_ + rowU_ - shiftX_ + halfWidth_, -dx * sine_ + rowV_ - shiftY_ + halfHeight_};
    }

private:
    double centreX_, cosine_, sine_, rowU_, rowV_, shiftX_, shiftY_, halfWidth_, halfHeight_;
};

}  // namespace bench

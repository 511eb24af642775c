/*
 * Works out where the ADI's parts lie from the gauge's element records, its mouse areas and the
 * bitmap sizes in the manifest. ReadAdiLayout fills an AdiLayout step by step and returns an error
 * at the first thing that does not fit, so the drawing code can rely on a bank scale with marks
 * and on strips with a width. Elements are found by index and cast to the record type expected
 * there, so the indices must match the element table.
 */
#include "tools/bitmapgen/AdiLayout.h"

#include <cmath>

#include "adi/AdiDisplay.h"
#include "frame/PublishedGauges.h"
#include "host/MouseTree.h"

using namespace frame;

namespace bitmapgen {

namespace {

// The largest bank the pointer shows; points beyond it only close the table.
constexpr double kMarkedBankLimitDegrees = 90;

Box BoxAt(Point position, Size size) {
    return Box{static_cast<double>(position.x), static_cast<double>(position.y), static_cast<double>(size.width),
               static_cast<double>(size.height)};
}

// Strict comparisons mean that boxes which merely touch do not overlap: one ending at x 50 and
// another starting at 50 are apart.
bool Overlaps(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

SlideStrip StripOf(const ElementNode* element, const bitmaps::BitmapManifest& bitmaps) {
    const auto* slide = reinterpret_cast<const SlideElement*>(element);
    // The mask has the size of the whole strip and the bitmap that of the moving picture. A slide
    // with a y callback is taken to travel vertically, any other horizontally.
    return SlideStrip{BoxAt(element->position, bitmaps.SizeOf(MaskBitmap(element->bitmapId))),
                      bitmaps.SizeOf(element->bitmapId), slide->yCallback != nullptr};
}

}  // namespace

Spot SlideStrip::At(double fraction) const {
    if (vertical) {
        return {strip.centreX(), strip.y + picture.height / 2.0 + fraction * (strip.height - picture.height)};
    }
    // The picture's middle can come no nearer to an end than half its length. In a strip at x 40,
    // 120 wide, a picture 20 wide has its middle at 50, 100 and 150 for fractions 0, 0.5 and 1.
    return {strip.x + picture.width / 2.0 + fraction * (strip.width - picture.width), strip.centreY()};
}

Result<AdiLayout> ReadAdiLayout(ElementNode* const* elements, const MouseArea* mouseAreas, const bitmaps::BitmapManifest& bitmaps) {
    using namespace adi;
    AdiLayout layout;
    layout.size = bitmaps.SizeOf(kBackgroundBitmap);
    if (layout.size.width != kAdiGauge.size.width || layout.size.height != kAdiGauge.size.height) {
        return Error{bitmaps.source + ": the ADI's background is not the gauge's size"};
    }

    const auto* sphere = reinterpret_cast<const SpriteElement*>(elements[kSphereElement]);
    layout.sphereCentre = {static_cast<double>(sphere->head.offset.x), static_cast<double>(sphere->head.offset.y)};
    // The texture moves yScale gauge pixels per degree and is shown at
    // 1 / factorY of its size, so it carries yScale * factorY of its own.
    layout.pitchPixelsPerDegree = sphere->yScale * static_cast<double>(sphere->factorY);

    const auto* needle = reinterpret_cast<const NeedleElement*>(elements[kBankPointerElement]);
    layout.bankPivot = {static_cast<double>(needle->head.position.x), static_cast<double>(needle->head.position.y)};
    layout.needlePivot = needle->head.offset;
    for (uint32_t i = 0; i < needle->pointCount; ++i) {
        const ScalePoint& point = needle->scalePoints[i];
        if (std::fabs(point.value) > kMarkedBankLimitDegrees) continue;
        layout.bankMarks.push_back({{static_cast<double>(point.point.x), static_cast<double>(point.point.y)}, point.value});
    }
    // BankScaleRadius divides by the number of marks, so an empty scale has to stop here.
    if (layout.bankMarks.empty()) return Error{"ADI bank scale: no marked points"};

    layout.localizer = StripOf(elements[kLocalizerPointerElement], bitmaps);
    layout.glideSlope = StripOf(elements[kGlideSlopePointerElement], bitmaps);
    layout.speed = StripOf(elements[kSpeedPointerElement], bitmaps);
    layout.rateOfTurn = StripOf(elements[kRateOfTurnPointerElement], bitmaps);
    layout.ball = StripOf(elements[kBallElement], bitmaps);
    const ElementNode* dhLight = elements[kDhLightElement];
    layout.dhLight = BoxAt(dhLight->position, bitmaps.SizeOf(dhLight->bitmapId));
    for (const SlideStrip* strip : {&layout.localizer, &layout.glideSlope, &layout.speed, &layout.rateOfTurn, &layout.ball}) {
        if (strip->strip.width <= 0 || strip->picture.width <= 0) return Error{"ADI slides: a pointer or mask has no size"};
    }
    if (layout.dhLight.width <= 0) return Error{"ADI DH light: its bitmap has no size"};

    // Two controls: the one around the DH light, and the TEST knob.
    Result<host::MouseTree> tree = host::MouseTree::Read(mouseAreas);
    if (!tree) return Error{"ADI mouse areas: " + tree.message()};
    int controls = 0;
    bool foundTest = false;
    for (const host::MouseNode& node : tree->nodes()) {
        // Only parent areas nested in another node count as controls; the root has a negative
        // parent index and is passed over, as are areas of other kinds.
        if (node.record->kind != kMouseParent || node.parent < 0) continue;
        ++controls;
        const Box box{static_cast<double>(node.gaugeBox.x), static_cast<double>(node.gaugeBox.y),
                      static_cast<double>(node.gaugeBox.width), static_cast<double>(node.gaugeBox.height)};
        // The records do not say which control is which, so position decides: the area lying clear
        // of the DH light is taken as the TEST knob's.
        if (!Overlaps(box, layout.dhLight)) {
            layout.testKnob = box;
            foundTest = true;
        }
    }
    if (controls != 2 || !foundTest) return Error{"ADI mouse areas: expected the DH light's area and the TEST knob's"};
    return layout;
}

}  // namespace bitmapgen

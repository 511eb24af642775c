/*
 * Lays out the gauge as static records: a chain of elements, the bank pointer's scale and a nested
 * list of mouse areas. The host enters through adiElementList at the background and follows the
 * next lists to the bank pointer, which is drawn last. The records are defined in the opposite
 * order, because a next list needs the address of an element already declared. Callbacks supply
 * the moving values, while the warning flags are switched through their image flags, reached by
 * WarningFlagImage.
 */
#include "adi/AdiDisplay.h"

#include <iterator>

#include "adi/AdiCallbacks.h"
#include "frame/ElementBuilders.h"
#include "frame/HostIds.h"

using namespace frame;

namespace adi {
namespace {

// Holds just the all-zero entry that also closes slideFailures, so the list names no failure.
FailureCondition noFailures[] = {{0, 0, 0}};
// The ball, rate-of-turn and speed pointers drop out under these failures.
FailureCondition slideFailures[] = {{13, 2, 0}, {14, 2, 0}, {16, 2, 0}, {0, 0, 0}};

constexpr ImageElement Image(int32_t bitmapId, Point position, ElementNode** next, uint32_t imageFlags) {
    return MakeImage(bitmapId, position, next, noFailures, imageFlags);
}

// Moves along x only, over a travel symmetric about zero; the y half gets no variable and no
// callback.
constexpr SlideElement XSlide(ElementNode head, uint32_t variableId, ElementCallback callback, double limit) {
    return SlideElement{head, BindVariable(variableId), callback, -limit, limit, 0, kNoVariable, nullptr, 0.0, 0.0, {}};
}

// Takes the two ends of the travel separately, because they may run downwards, as the speed
// pointer's do; the x half stays unused.
constexpr SlideElement YSlide(ElementNode head, uint32_t variableId, ElementCallback callback, double yMin,
                              double yMax) {
    return SlideElement{head, kNoVariable, nullptr, 0.0, 0.0, 0, BindVariable(variableId), callback, yMin, yMax, {}};
}

// Both sphere sprites pitch and turn with the aircraft about
// the centre of the sphere window; they differ in texture and mask.
constexpr SpriteElement SphereSprite(int32_t bitmapId, ElementNode** next) {
    // Sphere and band have to share this geometry and these callbacks, or they would shift against
    // each other. During the self-test both get a pitch of -10 and a turn of 30 degrees.
    return SpriteElement{ElementHead(kSpriteElement, bitmapId, {0, 0}, {138, 121}, next, noFailures, kDrawnImageFlags),
                         kNoVariable,
                         nullptr,
                         0.0,
                         BindVariable(hostvar::kPitchDegrees),
                         &SpherePitchValue,
                         2.0,
                         BindVariable(hostvar::kBankDegrees),
                         &SphereTurnValue,
                         -1.0,
                         0.6f,
                         0.6f,
                         {138, 33},
                         {}};
}

}  // namespace

// Marks of the bank scale on a circle of 88 to 89 pixels about the pivot;
// the ±999 ends close the table one pixel beyond ±60.
ScalePoint bankScale[] = {
    {{214, 77}, 999, {}},  {{214, 76}, 60, {}},  {{200, 58}, 45, {}},   {{182, 44}, 30, {}},  {{168, 37}, 20, {}},
    {{153, 33}, 10, {}},   {{138, 32}, 0, {}},   {{122, 33}, -10, {}},  {{107, 37}, -20, {}}, {{93, 44}, -30, {}},
    {{75, 58}, -45, {}},   {{62, 76}, -60, {}},  {{61, 77}, -999, {}},
};
// bankPointer hands over kBankScalePoints beside the bare array, so a table with fewer rows would
// be read past its end.
static_assert(std::size(bankScale) == kBankScalePoints, "the bank scale has every point");

namespace {

// The end of the chain, hence the null next list. A bank of 75 degrees leaves BankPointerValue as
// 60, which is the {214, 76} row of the scale.
NeedleElement bankPointer = {
    ElementHead(kNeedleElement, kBankPointerBitmap, {138, 121}, {0, 7}, nullptr, noFailures, kDrawnImageFlags),
    BindVariable(hostvar::kBankDegrees), &BankPointerValue, {0, 0, 0}, {138, 33}, bankScale, kBankScalePoints, {}};
// A next list names the one element that follows in the chain and ends with a null. To insert an
// element, change the list before it and the table adiElements as well.
ElementNode* rateOfTurnFlagNext[] = {&bankPointer.head, nullptr};
// Has the same position as the rate-of-turn pointer but comes later in the chain, so the flag
// covers the pointer when shown.
ImageElement rateOfTurnFlag = Image(kRateOfTurnFlagBitmap, {118, 202}, rateOfTurnFlagNext, kDrawnImageFlags);
ElementNode* speedDeviationFlagNext[] = {&rateOfTurnFlag.head, nullptr};
ImageElement speedDeviationFlag = Image(kSpeedDeviationFlagBitmap, {34, 80}, speedDeviationFlagNext, kDrawnImageFlags);
ElementNode* navFlagNext[] = {&speedDeviationFlag.head, nullptr};
ImageElement navFlag = Image(kNavFlagBitmap, {98, 177}, navFlagNext, kDrawnImageFlags);
ElementNode* glideSlopeFlagNext[] = {&navFlag.head, nullptr};
ImageElement glideSlopeFlag = Image(kGlideSlopeFlagBitmap, {211, 80}, glideSlopeFlagNext, kDrawnImageFlags);
ElementNode* speedPointerNext[] = {&glideSlopeFlag.head, nullptr};
// The speed pointer shows gauge state alone, and its travel runs from +50 at
// the top to -50 at the bottom.
SlideElement speedPointer = YSlide(ElementHead(kSlideElement, kSpeedPointerBitmap, {34, 80}, {0, 0}, speedPointerNext,
                                               slideFailures, kDrawnImageFlags),
                                   0, &SpeedValue, 50.0, -50.0);
ElementNode* rateOfTurnPointerNext[] = {&speedPointer.head, nullptr};
// The travel ends at the same 500 as kRateOfTurnLimit; change them together. RateOfTurnValue
// returns 0 for a reading of 600, so the pointer centres and doesn't stay at the end.
SlideElement rateOfTurnPointer = XSlide(ElementHead(kSlideElement, kRateOfTurnPointerBitmap, {118, 202}, {0, 0},
                                             rateOfTurnPointerNext, slideFailures, kDrawnImageFlags),
                                        hostvar::kTurnRate, &RateOfTurnValue, 500.0);
ElementNode* ballNext[] = {&rateOfTurnPointer.head, nullptr};
SlideElement ball =
    XSlide(ElementHead(kSlideElement, kBallBitmap, {111, 230}, {0, 0}, ballNext, slideFailures, kDrawnImageFlags),
           hostvar::kBallPosition,
           &BallValue, 127.0);
ElementNode* dhLightNext[] = {&ball.head, nullptr};
// Bound to no variable, yet its callback also runs the callouts: without this icon in the chain no
// altitude callout would sound.
IconElement dhLight =
    MakeIcon(kDhLightBitmap, {228, 15}, dhLightNext, noFailures, kLampImageFlags, kNoVariable, &DhLightValue, 0.0);
ElementNode* glideSlopePointerNext[] = {&dhLight.head, nullptr};
// The ends match kGlideSlopeLimit, beyond which GlideSlopeValue returns 0.
SlideElement glideSlopePointer = YSlide(ElementHead(kSlideElement, kGlideSlopePointerBitmap, {221, 80}, {0, 0},
                                             glideSlopePointerNext, noFailures, kLampImageFlags),
                                        hostvar::kGlideSlopeDeviation, &GlideSlopeValue, -120.0, 120.0);
ElementNode* localizerPointerNext[] = {&glideSlopePointer.head, nullptr};
SlideElement localizerPointer = XSlide(ElementHead(kSlideElement, kLocalizerPointerBitmap, {100, 186}, {0, 0},
                                            localizerPointerNext, noFailures, kDrawnImageFlags),
                                       hostvar::kLocalizerDeviation, &LocalizerValue, 127.0);
ElementNode* sphereBandNext[] = {&localizerPointer.head, nullptr};
SpriteElement sphereBand = SphereSprite(kSphereBandBitmap, sphereBandNext);
ElementNode* sphereNext[] = {&sphereBand.head, nullptr};
SpriteElement sphere = SphereSprite(kSphereBitmap, sphereNext);
ElementNode* backgroundNext[] = {&sphere.head, nullptr};
ImageElement background = Image(kBackgroundBitmap, {0, 0}, backgroundNext, kBackgroundImageFlags);

}  // namespace

// The rows follow both AdiElement and the links of the chain, so that an enumerator finds its own
// element.
ElementNode* const adiElements[] = {
    &background.head,       &sphere.head,       &sphereBand.head,     &localizerPointer.head, &glideSlopePointer.head,
    &dhLight.head,          &ball.head,         &rateOfTurnPointer.head, &speedPointer.head, &glideSlopeFlag.head,
    &navFlag.head,          &speedDeviationFlag.head, &rateOfTurnFlag.head, &bankPointer.head,
};
// This checks the count only; the order has to be kept by hand.
static_assert(std::size(adiElements) == kAdiElementCount, "every element of the chain");

ElementNode* adiElementList[2] = {&background.head, nullptr};

// Parents nest, and each needs its own end marker; the outermost one closes just before the end of
// the list. A child's rectangle is relative to its parent: {0, 0, 65, 65} covers the whole TEST
// knob at {5, 185}.
MouseArea adiMouseAreas[] = {
    MouseParent({0, 0, 0, 0}, 41994),
    MouseParent({5, 185, 65, 65}),  // TEST knob
    MouseChild({0, 0, 65, 65}, kCursorHand, kMouseLeftClick, &TestAreaHandler),
    MouseEndOfParent(),
    MouseParent({215, 0, 60, 60}),  // DH light
    MouseChild({0, 0, 60, 60}, kCursorHand, kMouseLeftClick, &DhLightAreaHandler),
    MouseEndOfParent(),
    MouseEndOfParent(),
    MouseEndOfList(),
};
static_assert(std::size(adiMouseAreas) == kAdiMouseAreaCount, "every mouse area");

// The table is in WarningFlag order, which differs from the chain's, where NAV comes before SPD
// DEV. The flag indexes it unchecked and so must be below kWarningFlagCount.
ImageElement& WarningFlagImage(WarningFlag flag) {
    static ImageElement* const flags[kWarningFlagCount] = {&glideSlopeFlag, &speedDeviationFlag, &navFlag,
                                                           &rateOfTurnFlag};
    return *flags[flag];
}

}  // namespace adi

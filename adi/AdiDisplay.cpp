#include "adi/AdiDisplay.h"

#include "adi/AdiCallbacks.h"
#include "frame/GaugeFrame.h"

namespace adi {
namespace {

constexpr uint32_t kBackgroundImage = kImageHasBitmap;
constexpr uint32_t kDrawnImage = kImageHasBitmap | kImageTransparent;
constexpr uint32_t kLampImage = kDrawnImage | kImageHostFlag4;

FailureCondition noFailures[] = {{0, 0, 0}};
// The ball, rate-of-turn and speed pointers drop out under these failures.
FailureCondition slideFailures[] = {{13, 2, 0}, {14, 2, 0}, {16, 2, 0}, {0, 0, 0}};

constexpr ElementNode Head(ElementKind kind, int32_t bitmapId, Point position, Point offset, ElementNode** next,
                           FailureCondition* failures, uint32_t imageFlags) {
    return ElementNode{kind, bitmapId, position, {0, 0}, offset, &gaugeDescriptor, nullptr, next, failures,
                       imageFlags, 0, 0};
}

constexpr ImageElement Image(int32_t bitmapId, Point position, ElementNode** next, uint32_t imageFlags) {
    return ImageElement{Head(kImageElement, bitmapId, position, {0, 0}, next, noFailures, imageFlags), nullptr, {}};
}

constexpr SlideElement XSlide(ElementNode head, uint32_t variableId, ElementCallback callback, double limit) {
    return SlideElement{head, BindVariable(variableId), callback, -limit, limit, 0, kNoVariable, nullptr, 0.0, 0.0, {}};
}

constexpr SlideElement YSlide(ElementNode head, uint32_t variableId, ElementCallback callback, double yMin,
                              double yMax) {
    return SlideElement{head, kNoVariable, nullptr, 0.0, 0.0, 0, BindVariable(variableId), callback, yMin, yMax, {}};
}

// Both sphere sprites pitch with variable 78 and turn with variable 80 about
// the centre of the sphere window; they differ in texture and mask.
constexpr SpriteElement SphereSprite(int32_t bitmapId, ElementNode** next) {
    return SpriteElement{Head(kSpriteElement, bitmapId, {0, 0}, {138, 121}, next, noFailures, kDrawnImage),
                         kNoVariable,
                         nullptr,
                         0.0,
                         BindVariable(78),
                         &SpherePitchValue,
                         2.0,
                         BindVariable(80),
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
ScalePoint bankScale[kBankScalePoints] = {
    {{214, 77}, 999, {}},  {{214, 76}, 60, {}},  {{200, 58}, 45, {}},   {{182, 44}, 30, {}},  {{168, 37}, 20, {}},
    {{153, 33}, 10, {}},   {{138, 32}, 0, {}},   {{122, 33}, -10, {}},  {{107, 37}, -20, {}}, {{93, 44}, -30, {}},
    {{75, 58}, -45, {}},   {{62, 76}, -60, {}},  {{61, 77}, -999, {}},
};

namespace {

NeedleElement bankPointer = {
    Head(kNeedleElement, kBankPointerBitmap, {138, 121}, {0, 7}, nullptr, noFailures, kDrawnImage),
    BindVariable(80), &BankPointerValue, {0, 0, 0}, {138, 33}, bankScale, kBankScalePoints, {}};
ElementNode* rateOfTurnFlagNext[] = {&bankPointer.head, nullptr};
ImageElement rateOfTurnFlag = Image(kRateOfTurnFlagBitmap, {118, 202}, rateOfTurnFlagNext, kDrawnImage);
ElementNode* speedDeviationFlagNext[] = {&rateOfTurnFlag.head, nullptr};
ImageElement speedDeviationFlag = Image(kSpeedDeviationFlagBitmap, {34, 80}, speedDeviationFlagNext, kDrawnImage);
ElementNode* navFlagNext[] = {&speedDeviationFlag.head, nullptr};
ImageElement navFlag = Image(kNavFlagBitmap, {98, 177}, navFlagNext, kDrawnImage);
ElementNode* glideSlopeFlagNext[] = {&navFlag.head, nullptr};
ImageElement glideSlopeFlag = Image(kGlideSlopeFlagBitmap, {211, 80}, glideSlopeFlagNext, kDrawnImage);
ElementNode* speedPointerNext[] = {&glideSlopeFlag.head, nullptr};
// The speed pointer shows gauge state alone, and its travel runs from +50 at
// the top to -50 at the bottom.
SlideElement speedPointer =
    YSlide(Head(kSlideElement, kSpeedPointerBitmap, {34, 80}, {0, 0}, speedPointerNext, slideFailures, kDrawnImage), 0,
           &SpeedValue, 50.0, -50.0);
ElementNode* rateOfTurnPointerNext[] = {&speedPointer.head, nullptr};
SlideElement rateOfTurnPointer = XSlide(Head(kSlideElement, kRateOfTurnPointerBitmap, {118, 202}, {0, 0},
                                             rateOfTurnPointerNext, slideFailures, kDrawnImage),
                                        70, &RateOfTurnValue, 500.0);
ElementNode* ballNext[] = {&rateOfTurnPointer.head, nullptr};
SlideElement ball =
    XSlide(Head(kSlideElement, kBallBitmap, {111, 230}, {0, 0}, ballNext, slideFailures, kDrawnImage), 69,
           &BallValue, 127.0);
ElementNode* dhLightNext[] = {&ball.head, nullptr};
IconElement dhLight = {Head(kIconElement, kDhLightBitmap, {228, 15}, {0, 0}, dhLightNext, noFailures, kLampImage),
                       kNoVariable, &DhLightValue, {0, 0}, 0.0, 0, 2, {}};
ElementNode* glideSlopePointerNext[] = {&dhLight.head, nullptr};
SlideElement glideSlopePointer = YSlide(Head(kSlideElement, kGlideSlopePointerBitmap, {221, 80}, {0, 0},
                                             glideSlopePointerNext, noFailures, kLampImage),
                                        41, &GlideSlopeValue, -120.0, 120.0);
ElementNode* localizerPointerNext[] = {&glideSlopePointer.head, nullptr};
SlideElement localizerPointer = XSlide(Head(kSlideElement, kLocalizerPointerBitmap, {100, 186}, {0, 0},
                                            localizerPointerNext, noFailures, kDrawnImage),
                                       40, &LocalizerValue, 127.0);
ElementNode* sphereBandNext[] = {&localizerPointer.head, nullptr};
SpriteElement sphereBand = SphereSprite(kSphereBandBitmap, sphereBandNext);
ElementNode* sphereNext[] = {&sphereBand.head, nullptr};
SpriteElement sphere = SphereSprite(kSphereBitmap, sphereNext);
ElementNode* backgroundNext[] = {&sphere.head, nullptr};
ImageElement background = Image(kBackgroundBitmap, {0, 0}, backgroundNext, kBackgroundImage);

}  // namespace

ElementNode* const adiElements[kAdiElementCount] = {
    &background.head,       &sphere.head,       &sphereBand.head,     &localizerPointer.head, &glideSlopePointer.head,
    &dhLight.head,          &ball.head,         &rateOfTurnPointer.head, &speedPointer.head, &glideSlopeFlag.head,
    &navFlag.head,          &speedDeviationFlag.head, &rateOfTurnFlag.head, &bankPointer.head,
};

ElementNode* adiElementList[2] = {&background.head, nullptr};

MouseArea adiMouseAreas[kAdiMouseAreaCount] = {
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

ImageElement& WarningFlagImage(WarningFlag flag) {
    static ImageElement* const flags[kWarningFlagCount] = {&glideSlopeFlag, &speedDeviationFlag, &navFlag,
                                                           &rateOfTurnFlag};
    return *flags[flag];
}

}  // namespace adi

#pragma once
// The ADI's picture and controls as the host reads them: one chain of
// fourteen elements from the background up, the bank scale, and the list of
// nine mouse areas. The bitmap generator walks these records to place its art.
#include <cstddef>
#include <cstdint>

#include "adi/AdiState.h"
#include "frame/Elements.h"
#include "frame/MouseArea.h"

namespace adi {

// The name the descriptor gives the gauge, which a panel file writes after
// the module's ("Vrex_Blue_ADI!Vrex_ADI").
constexpr const char* kAdiGaugeName = "Vrex_ADI";
constexpr int32_t kAdiWidth = 276;
constexpr int32_t kAdiHeight = 258;

// Bitmap ids; a slide's or sprite's mask and an icon's lit state lie at id + 3.
using frame::kBackgroundBitmap;
constexpr int32_t kBallBitmap = 0x1000;
constexpr int32_t kDhLightBitmap = 0x1100;
constexpr int32_t kGlideSlopePointerBitmap = 0x1200;
constexpr int32_t kLocalizerPointerBitmap = 0x1300;
constexpr int32_t kSphereBitmap = 0x1400;
constexpr int32_t kSphereBandBitmap = 0x1500;
constexpr int32_t kRateOfTurnPointerBitmap = 0x1600;
constexpr int32_t kNavFlagBitmap = 0x2000;
constexpr int32_t kGlideSlopeFlagBitmap = 0x2100;
constexpr int32_t kRateOfTurnFlagBitmap = 0x2200;
constexpr int32_t kSpeedDeviationFlagBitmap = 0x2300;
constexpr int32_t kBankPointerBitmap = 0x2400;
constexpr int32_t kSpeedPointerBitmap = 0x2500;

// The chain in drawing order.
enum AdiElement : size_t {
    kBackgroundElement,
    kSphereElement,
    kSphereBandElement,
    kLocalizerPointerElement,
    kGlideSlopePointerElement,
    kDhLightElement,
    kBallElement,
    kRateOfTurnPointerElement,
    kSpeedPointerElement,
    kGlideSlopeFlagElement,
    kNavFlagElement,
    kSpeedDeviationFlagElement,
    kRateOfTurnFlagElement,
    kBankPointerElement,
    kAdiElementCount,
};

extern frame::ElementNode* const adiElements[];  // kAdiElementCount, by AdiElement
// The descriptor's element list: the background, then null.
extern frame::ElementNode* adiElementList[2];

constexpr size_t kBankScalePoints = 13;
extern frame::ScalePoint bankScale[];  // kBankScalePoints

constexpr size_t kAdiMouseAreaCount = 9;
extern frame::MouseArea adiMouseAreas[];  // kAdiMouseAreaCount

// The image element of a warning flag, whose hidden bit the flag steps set.
frame::ImageElement& WarningFlagImage(WarningFlag flag);

}  // namespace adi

#pragma once
// The ADI's picture and controls as the host reads them: one chain of
// fourteen elements from the background up, the bank scale, and the list of
// nine mouse areas. The bitmap generator walks these records to place its art.
// The gauge's name and size, and the ids of the bitmaps the bench names, are
// published in frame/PublishedGauges.h.
#include <cstddef>
#include <cstdint>

#include "adi/AdiState.h"
#include "frame/Elements.h"
#include "frame/MouseArea.h"
#include "frame/PublishedGauges.h"

namespace adi {

// Bitmap ids; a slide's or sprite's mask and an icon's lit state lie at id + 3.
using frame::kBackgroundBitmap;
constexpr int32_t kBallBitmap = 0x1000;
constexpr int32_t kDhLightBitmap = frame::kAdiDhLightBitmap;
constexpr int32_t kGlideSlopePointerBitmap = 0x1200;
constexpr int32_t kLocalizerPointerBitmap = 0x1300;
constexpr int32_t kSphereBitmap = 0x1400;
constexpr int32_t kSphereBandBitmap = 0x1500;
constexpr int32_t kRateOfTurnPointerBitmap = 0x1600;
constexpr int32_t kNavFlagBitmap = frame::kAdiNavFlagBitmap;
constexpr int32_t kGlideSlopeFlagBitmap = frame::kAdiGlideSlopeFlagBitmap;
constexpr int32_t kRateOfTurnFlagBitmap = frame::kAdiRateOfTurnFlagBitmap;
constexpr int32_t kSpeedDeviationFlagBitmap = frame::kAdiSpeedDeviationFlagBitmap;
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

#include "radio/Tuning.h"

#include "radio/Bcd.h"

namespace radio {
namespace {
// The BCD variables hold four digits; the leading 1 of 1xx.xx MHz is implied.
constexpr uint32_t kBcdRange = 10000;
}  // namespace

uint32_t StepFrequency(uint32_t frequency, const TuningLimit& limit, TuningDirection direction) {
    if (direction == TuningDirection::kUp) {
        return frequency <= limit.upAtMost ? frequency + limit.step : frequency;
    }
    return frequency >= limit.downAtLeast ? frequency - limit.step : frequency;
}

uint32_t ActiveFrequencyBcd(const RadioHead& head) {
    return DecimalToBcd(head.frequency[ActiveSide(head)] % kBcdRange);
}

void ThrowTransferSwitch(RadioHead& head) { head.rightSelected = head.rightSelected == 0 ? 1 : 0; }

}  // namespace radio

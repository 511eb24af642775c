#include "radio/Tuning.h"

#include "frame/HostBcd.h"

namespace radio {

uint32_t StepFrequency(uint32_t frequency, const TuningLimit& limit, TuningDirection direction) {
    if (direction == TuningDirection::kUp) {
        return frequency <= limit.upAtMost ? frequency + limit.step : frequency;
    }
    return frequency >= limit.downAtLeast ? frequency - limit.step : frequency;
}

uint32_t ActiveFrequencyBcd(const RadioHead& head) {
    // The variables hold four digits; the leading 1 of 1xx.xx MHz is implied.
    return frame::DecimalToBcd(head.frequency[ActiveSide(head)] % frame::kBcdNumbers);
}

void ThrowTransferSwitch(RadioHead& head) { head.rightSelected = head.rightSelected == 0 ? 1 : 0; }

}  // namespace radio

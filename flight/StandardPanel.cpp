/*
 * Lays out the two gauges from their published sizes, so a wider radio stack pushes the ADI right
 * by as much without an edit here.
 */
#include "flight/StandardPanel.h"

#include "frame/PublishedGauges.h"

namespace flight {

std::vector<MappedGauge> StandardPanelMap() {
    using frame::kAdiGauge;
    using frame::kRadioStackGauge;
    const PixelRect radio{0, 0, kRadioStackGauge.size.width, kRadioStackGauge.size.height};
    const PixelRect adi{radio.right() + kWindowGap, 0, kAdiGauge.size.width, kAdiGauge.size.height};
    return {MappedGauge{kRadioLabel, kRadioStackGauge.size, radio, radio},
            MappedGauge{kAdiLabel, kAdiGauge.size, adi, adi}};
}

}  // namespace flight

#include "flight/StandardPanel.h"

#include "adi/AdiDisplay.h"
#include "radio/RadioDisplay.h"

namespace flight {

std::vector<MappedGauge> StandardPanelMap() {
    const PixelRect radio{0, 0, radio::kRadioWidth, radio::kRadioHeight};
    const PixelRect adi{radio.right() + kWindowGap, 0, adi::kAdiWidth, adi::kAdiHeight};
    return {MappedGauge{kRadioLabel, frame::Size{radio.width, radio.height}, radio, radio},
            MappedGauge{kAdiLabel, frame::Size{adi.width, adi.height}, adi, adi}};
}

}  // namespace flight

// bitmapgen_radio: draws the radio stack's bitmaps, placing the background's
// windows, knobs, lever tracks and lamp squares from the gauge's own records.
#include "radio/RadioControls.h"
#include "radio/RadioDisplay.h"
#include "tools/bitmapgen/GeneratorMain.h"
#include "tools/bitmapgen/RadioArt.h"

int main(int argc, char** argv) {
    static_assert(radio::kRadioWidth == kRadioBackgroundSize.width &&
                      radio::kRadioHeight == kRadioBackgroundSize.height,
                  "the background is drawn at the gauge's size");
    RadioLayout layout;
    return RunGenerator(argc, argv, kRadioFolder, [&layout]() -> Result<std::vector<BitmapPlan>> {
        Result<RadioLayout> read = ReadRadioLayout(radio::radioElementList[0], radio::radioMouseAreas.data(),
                                                   kRadioBackgroundSize, kRadioIcons);
        if (!read) return read.error();
        layout = *read;
        return RadioBitmapPlans(layout);
    });
}

// bitmapgen_radio: draws the radio stack's bitmaps, placing the background's
// windows, knobs, lever tracks and lamp squares from the gauge's own records.
#include "radio/RadioControls.h"
#include "radio/RadioDisplay.h"
#include "tools/bitmapgen/GeneratorMain.h"
#include "tools/bitmapgen/RadioArt.h"

int main(int argc, char** argv) {
    using namespace bitmapgen;
    RadioLayout layout;
    return RunGenerator(argc, argv, [&layout](const bitmaps::BitmapManifest& manifest) -> Result<std::vector<BitmapPlan>> {
        Result<RadioLayout> read =
            ReadRadioLayout(radio::radioElementList[0], radio::radioMouseAreas.data(), manifest);
        if (!read) return read.error();
        layout = *read;
        return RadioBitmapPlans(layout, manifest);
    });
}

// bitmapgen_adi: draws the ADI's bitmaps, placing the face's window, scales,
// DH light socket and TEST knob from the gauge's own records.
#include "adi/AdiDisplay.h"
#include "tools/bitmapgen/AdiArt.h"
#include "tools/bitmapgen/GeneratorMain.h"

int main(int argc, char** argv) {
    using namespace bitmapgen;
    AdiLayout layout;
    return RunGenerator(argc, argv, [&layout](const bitmaps::BitmapManifest& manifest) -> Result<std::vector<BitmapPlan>> {
        Result<AdiLayout> read = ReadAdiLayout(adi::adiElements, adi::adiMouseAreas, manifest);
        if (!read) return read.error();
        layout = *read;
        return AdiBitmapPlans(layout, manifest);
    });
}

#pragma once
// The four built modules and the manifest of the bitmaps each must carry:
// what the bitmap tests check the modules against.
#include "bitmaps/BitmapManifest.h"

struct ModuleFile {
    const char* name;
    const char* file;      // under the gauges' output folder
    const char* manifest;  // its gauge's
    const char* skin;      // the folder of its background
};
inline const ModuleFile kTanRadio{"radio, tan", "tan/qv737_Radio", RADIO_BITMAP_MANIFEST, "tan"};
inline const ModuleFile kGreyRadio{"radio, grey", "grey/qv737_Radio", RADIO_BITMAP_MANIFEST, "grey"};
inline const ModuleFile kBlueAdi{"ADI, blue", "Vrex_Blue_ADI", ADI_BITMAP_MANIFEST, "blue"};
inline const ModuleFile kGreyAdi{"ADI, grey", "Vrex_Grey_ADI", ADI_BITMAP_MANIFEST, "grey"};
inline const ModuleFile kModules[] = {kTanRadio, kGreyRadio, kBlueAdi, kGreyAdi};

#pragma once
// The four built modules and the bitmaps each gauge must carry, with their
// sizes: what the bitmap tests check the modules against.
#include <cstring>
#include <map>

#include "frame/Elements.h"

struct ModuleFile {
    const char* name;
    const char* file;  // under the gauges' output folder
};
inline const ModuleFile kTanRadio{"radio, tan", "tan/qv737_Radio"};
inline const ModuleFile kGreyRadio{"radio, grey", "grey/qv737_Radio"};
inline const ModuleFile kBlueAdi{"ADI, blue", "Vrex_Blue_ADI"};
inline const ModuleFile kGreyAdi{"ADI, grey", "Vrex_Grey_ADI"};
inline const ModuleFile kModules[] = {kTanRadio, kGreyRadio, kBlueAdi, kGreyAdi};

// The sizes every bitmap must have, by gauge.
inline const std::map<int32_t, Size> kRadioSizes = {
    {255, {458, 1225}}, {0x1000, {100, 21}}, {0x1003, {100, 21}}, {0x1200, {44, 45}}, {0x1203, {44, 45}},
};
inline const std::map<int32_t, Size> kAdiSizes = {
    {255, {276, 258}},    {0x1000, {11, 11}},   {0x1003, {54, 12}},  {0x1100, {23, 23}},   {0x1103, {23, 23}},
    {0x1200, {21, 11}},   {0x1203, {21, 80}},   {0x1300, {11, 13}},  {0x1303, {80, 13}},   {0x1400, {256, 256}},
    {0x1403, {276, 258}}, {0x1500, {256, 256}}, {0x1503, {276, 258}}, {0x1600, {3, 13}},   {0x1603, {41, 13}},
    {0x2000, {82, 22}},   {0x2100, {31, 83}},   {0x2200, {41, 13}},  {0x2300, {39, 83}},   {0x2400, {89, 15}},
    {0x2500, {21, 11}},   {0x2503, {21, 80}},
};

inline const std::map<int32_t, Size>& BitmapSizes(const ModuleFile& module) {
    return std::strstr(module.file, "Radio") != nullptr ? kRadioSizes : kAdiSizes;
}

#pragma once
// Where the radio stack's pictures go, read from the gauge's own element
// chain and mouse-area list: every window panel, lever track, lamp square and
// knob of the background lies under the element or mouse area it serves.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "bitmaps/BitmapManifest.h"
#include "frame/Elements.h"
#include "frame/MouseArea.h"
#include "tools/bitmapgen/Paint.h"

namespace bitmapgen {

// The mouse area of a tuning or transponder knob. Its children form a grid;
// the knob drawn under it depends on how many columns the grid has.
struct KnobSite {
    Box box;
    int columns;
};

struct RadioHeadSite {
    uint32_t helpId;      // shared by every mouse area of the head
    std::string title;
    Box band;             // the head's share of the panel, top to bottom
    std::vector<Box> windows;  // left to right
};

struct RadioLayout {
    int32_t backgroundBitmap = 0;  // the root element's
    int32_t width = 0;
    int32_t height = 0;
    std::vector<RadioHeadSite> heads;  // top to bottom
    std::vector<Box> levers;
    std::vector<Box> lamps;
    std::vector<KnobSite> knobs;
};

// The levers and lamps are the icons of the radio's lever and lamp bitmaps.
// The sizes of the bitmaps, which the records do not carry, are the manifest's.
Result<RadioLayout> ReadRadioLayout(frame::ElementNode* root, const frame::MouseArea* mouseAreas,
                                    const bitmaps::BitmapManifest& bitmaps);

}  // namespace bitmapgen

#pragma once
// Where the radio stack's pictures go, read from the gauge's own element
// chain and mouse-area list: every window panel, lever track, lamp square and
// knob of the background lies under the element or mouse area it serves.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/Elements.h"
#include "frame/MouseArea.h"
#include "host/Result.h"
#include "tools/bitmapgen/Paint.h"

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
    int32_t width = 0;
    int32_t height = 0;
    std::vector<RadioHeadSite> heads;  // top to bottom
    std::vector<Box> levers;
    std::vector<Box> lamps;
    std::vector<KnobSite> knobs;
};

// Sizes of the bitmaps the icons name, which the records do not carry.
struct RadioIconSizes {
    int32_t leverBitmap;
    Size lever;
    int32_t lampBitmap;
    Size lamp;
};

Result<RadioLayout> ReadRadioLayout(ElementNode* root, const MouseArea* mouseAreas, Size background,
                                    const RadioIconSizes& icons);

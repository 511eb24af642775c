/*
 * Works out where things go on the radio's background from the gauge's own records, so that the
 * painted panel agrees with the live elements and mouse areas. ReadRadioLayout takes windows,
 * levers and lamps from the element chain, and knobs and heads from the mouse tree. It then
 * divides the panel into equal bands, one per head, and checks that the controls and windows
 * really fall inside them. Heads must exist before windows can be handed out, so the windows wait
 * in a local list until then. Any mismatch ends in an error instead of a partial layout.
 */
#include "tools/bitmapgen/RadioLayout.h"

#include <algorithm>
#include <set>

#include "frame/PublishedGauges.h"
#include "host/ElementChain.h"
#include "host/MouseTree.h"
#include "radio/RadioDisplay.h"
#include "radio/RadioHeads.h"

using namespace frame;

namespace bitmapgen {

namespace {

Box BoxAt(Point position, Size size) {
    return Box{static_cast<double>(position.x), static_cast<double>(position.y), static_cast<double>(size.width),
               static_cast<double>(size.height)};
}

Box BoxOf(const MouseBox& box) {
    return Box{static_cast<double>(box.x), static_cast<double>(box.y), static_cast<double>(box.width),
               static_cast<double>(box.height)};
}

std::string HeadTitle(uint32_t helpId) {
    struct Title {
        radio::RadioHeadIndex head;
        const char* text;
    };
    constexpr Title kTitles[] = {
        {radio::kCommHead, "COMM"},
        {radio::kNav1Head, "NAVIGATION 1"},
        {radio::kNav2Head, "NAVIGATION 2"},
        {radio::kAdfHead, "ADF"},
    };
    // Catches a head added to the gauge without a title here, which would otherwise get the
    // fallback text below.
    static_assert(std::size(kTitles) == radio::kRadioHeadCount, "a title for every radio head");
    for (const Title& title : kTitles) {
        if (radio::kRadioHeads[title.head].helpId == helpId) return title.text;
    }
    return "TRANSPONDER";  // the one head that tunes no radio of the gauge's own
}

// Touching edges count as inside, so a box may reach right up to the border of its band.
bool Inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

}  // namespace

Result<RadioLayout> ReadRadioLayout(ElementNode* root, const MouseArea* mouseAreas, const bitmaps::BitmapManifest& bitmaps) {
    RadioLayout layout;
    layout.backgroundBitmap = root->bitmapId;
    const Size background = bitmaps.SizeOf(root->bitmapId);
    layout.width = background.width;
    layout.height = background.height;
    // Positions in the records are used as background pixels without scaling, which holds only if
    // the two sizes agree.
    if (layout.width != kRadioStackGauge.size.width || layout.height != kRadioStackGauge.size.height) {
        return Error{bitmaps.source + ": the radio's background is not the gauge's size"};
    }

    Result<std::vector<ElementNode*>> chain = host::ReadElementChain(root);
    if (!chain) return Error{"radio elements: " + chain.message()};
    std::vector<Box> windows;
    for (ElementNode* element : *chain) {
        if (element->kind == kTextElement) {
            // The kind says which record this is, and only a text element carries its own box
            // size; levers and lamps take theirs from their bitmap.
            windows.push_back(BoxAt(element->position, reinterpret_cast<TextElement*>(element)->boxSize));
        } else if (element->kind == kIconElement && element->bitmapId == radio::kLeverBitmap) {
            layout.levers.push_back(BoxAt(element->position, bitmaps.SizeOf(radio::kLeverBitmap)));
        } else if (element->kind == kIconElement && element->bitmapId == radio::kLampBitmap) {
            layout.lamps.push_back(BoxAt(element->position, bitmaps.SizeOf(radio::kLampBitmap)));
        } else if (element != root) {
            // The root is the background itself and needs no place. Anything else unknown is
            // refused, so a new element cannot go unnoticed by the drawing.
            return Error{"radio elements: no picture for the element of bitmap " + host::BitmapIdText(element->bitmapId)};
        }
    }

    Result<host::MouseTree> tree = host::MouseTree::Read(mouseAreas);
    if (!tree) return Error{"radio mouse areas: " + tree.message()};
    const std::vector<host::MouseNode>& nodes = tree->nodes();
    std::vector<std::pair<double, uint32_t>> headTops;  // topmost area of each head
    for (size_t i = 0; i < nodes.size(); ++i) {
        const host::MouseNode& node = nodes[i];
        if (node.record->kind != kMouseParent || node.parent < 0) continue;  // the whole gauge is no control
        // Counts the different left edges among the children: an up and a down area stacked at the
        // same x make one column. PaintKnobs chooses between a single, a concentric and a row of
        // knobs by this number.
        std::set<int32_t> columns;
        bool tunes = false;
        for (const host::MouseNode& child : nodes) {
            if (child.parent != static_cast<int>(i)) continue;
            columns.insert(child.record->box.x);
            tunes = tunes || child.record->cursor == kCursorUp || child.record->cursor == kCursorDown;
        }
        // Only an area with an up or down cursor among its children gets a knob, but every area
        // here counts towards the heads below.
        if (tunes) layout.knobs.push_back(KnobSite{BoxOf(node.gaugeBox), static_cast<int>(columns.size())});
        // Areas that share a help id belong to one head, and the smallest y among them decides its
        // place.
        auto head = std::find_if(headTops.begin(), headTops.end(),
                                 [&node](const auto& top) { return top.second == node.record->helpId; });
        if (head == headTops.end()) {
            headTops.emplace_back(node.gaugeBox.y, node.record->helpId);
        } else {
            head->first = std::min(head->first, static_cast<double>(node.gaugeBox.y));
        }
    }
    if (headTops.empty()) return Error{"radio mouse areas: no control heads"};
    // Pairs compare by top first and then by help id, so heads at equal height still have a fixed
    // order.
    std::sort(headTops.begin(), headTops.end());

    // The heads share the panel's height equally, in the order of their controls.
    const double bandHeight = static_cast<double>(background.height) / static_cast<double>(headTops.size());
    for (size_t i = 0; i < headTops.size(); ++i) {
        layout.heads.push_back(RadioHeadSite{headTops[i].second, HeadTitle(headTops[i].second),
                                             Box{0, bandHeight * static_cast<double>(i), static_cast<double>(background.width), bandHeight},
                                             {}});
    }
    // Returns null for a box that crosses a border or leaves the panel. The pointer stays valid
    // because no head is added after this.
    auto headAt = [&layout](const Box& box) -> RadioHeadSite* {
        for (RadioHeadSite& head : layout.heads) {
            if (Inside(box, head.band)) return &head;
        }
        return nullptr;
    };
    for (const host::MouseNode& node : nodes) {
        if (node.record->kind != kMouseParent || node.parent < 0) continue;
        const RadioHeadSite* head = headAt(BoxOf(node.gaugeBox));
        // The equal division is an assumption, and this tests it: each control must lie wholly in
        // the band of the head that has its help id.
        if (head == nullptr || head->helpId != node.record->helpId) {
            return Error{"radio mouse areas: the area of help id " + std::to_string(node.record->helpId) +
                         " does not lie within its head"};
        }
    }
    for (const Box& window : windows) {
        RadioHeadSite* head = headAt(window);
        if (head == nullptr) return Error{"radio elements: a text window lies across two heads"};
        head->windows.push_back(window);
    }
    for (RadioHeadSite& head : layout.heads) {
        // The elements may come in any order, while the LEFT and RIGHT lettering goes by position
        // in this list.
        std::sort(head.windows.begin(), head.windows.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
    }
    return layout;
}

}  // namespace bitmapgen

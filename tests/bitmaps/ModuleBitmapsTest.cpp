// Every bitmap of the four built modules, read back through the module's own
// resources as the simulator would load it: its exact format and size, the
// colour keys, the two skins of each gauge, and the background's pictures
// lying under the records' windows, knobs, marks and symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "host/PanelHost.h"
#include "tests/bitmaps/GaugeBitmapTables.h"

using namespace bitmaps;
using namespace frame;
using namespace host;

namespace {

// Loads the built modules once into a shared host and keeps the id and the parsed manifest of each
// by its file; the tests then read bitmaps out of a module's library and decode them. BitmapRoles
// works out from a gauge's elements which bitmaps it uses and how, and the role decides which
// colour rule a bitmap is held to. Free functions measure brightness, colour distance and enclosed
// black. Later tests lay the pictures against element positions, masks and mouse areas, all in
// pixels of the background. Loading must come first, and the knob test needs the radios installed
// as well.
constexpr int32_t kBackground = 255;

constexpr Rgb kBlack{0, 0, 0};
// One step off pure black in each channel: the two colours of a mask look alike to the eye, and
// only an exact comparison tells them apart.
constexpr Rgb kOpen{1, 1, 1};
// The least value that a channel of a sphere texture's pixel may have.
constexpr uint8_t kTextureFloor = 16;

// Whole-number weights that add up to 1000, so the result stays within 0 to 255 and is rounded
// down: 230,140,30 gives 154370 / 1000, which is 154.
int Luma(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// The largest difference in one channel, not a sum: 10,20,30 against 12,15,30 gives 5. A limit of
// 6 therefore lets all three channels be 6 off at once.
int ChannelDistance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Which bitmaps a gauge's elements name, and what each is for.
std::map<int32_t, BitmapRole> BitmapRoles(const GaugeInstance& gauge) {
    std::map<int32_t, BitmapRole> roles;
    for (const ElementNode* element : gauge.elements) {
        const int32_t id = element->bitmapId;
        switch (element->kind) {
            case kImageElement:
                // The root is told by its address. An image anywhere else in the list is a drawn
                // picture and falls under the rule against enclosed black.
                roles[id] = element == gauge.root() ? BitmapRole::kBackground : BitmapRole::kPicture;
                break;
            case kNeedleElement: roles[id] = BitmapRole::kPicture; break;
            case kIconElement: {
                // The cast rests on the kind the switch has just tested; the element must not be
                // read as an icon outside this case.
                const auto* icon = reinterpret_cast<const IconElement*>(element);
                // One bitmap for each state, numbered from 0 to iconCount - 1, so an icon of two
                // states adds two entries.
                for (uint32_t s = 0; s < icon->iconCount; ++s) roles[IconStateBitmap(id, static_cast<int32_t>(s))] = BitmapRole::kPicture;
                break;
            }
            case kSlideElement:
                roles[id] = BitmapRole::kPicture;
                // A slide and a sprite bring two bitmaps each, and the mask's id is derived from
                // the element's own. Leaving it out would make the manifest's mask rows look
                // unused.
                roles[MaskBitmap(id)] = BitmapRole::kMask;
                break;
            case kSpriteElement:
                roles[id] = BitmapRole::kTexture;
                roles[MaskBitmap(id)] = BitmapRole::kMask;
                break;
            // Text elements end up here: they add no entry, and their bitmapId is not looked at.
            default: break;
        }
    }
    return roles;
}

// Pure black pixels that no path of pure black pixels joins to the edge.
size_t EnclosedBlackPixels(const IndexedBitmap& bitmap) {
    const int32_t w = bitmap.width, h = bitmap.height;
    std::vector<uint8_t> reached(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int32_t, int32_t>> pending;
    // Marks a pixel in the same step that queues it, so a pixel is queued at most once and the
    // fill comes to an end. The range check stands first because the callers pass neighbours that
    // may lie off the picture.
    auto visit = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const size_t i = static_cast<size_t>(y) * w + x;
        if (reached[i] || bitmap.ColourAt(x, y) != kBlack) return;
        reached[i] = 1;
        pending.emplace_back(x, y);
    };
    // The fill starts from the whole edge. A corner is visited from both of its sides, and the
    // second visit finds it reached already.
    for (int32_t x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
    for (int32_t y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        // Four neighbours, no diagonals: a black pixel at 1,1 whose only black neighbour is the
        // one at 0,0 is not joined to the edge and counts as enclosed.
        visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
    }
    size_t enclosed = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) enclosed += bitmap.ColourAt(x, y) == kBlack && !reached[static_cast<size_t>(y) * w + x];
    }
    return enclosed;
}

// The panel face's brightness: the median, since most of a background is face.
int PanelLuma(const IndexedBitmap& bitmap) {
    std::vector<int> lumas;
    for (uint8_t index : bitmap.pixels) lumas.push_back(Luma(bitmap.palette[index]));
    // Orders the values only as far as it takes to put the middle one in its place. With an even
    // count that is the upper of the two middle values: of 10, 20, 30 and 40 it is 30. The picture
    // must have at least one pixel.
    std::nth_element(lumas.begin(), lumas.begin() + static_cast<std::ptrdiff_t>(lumas.size() / 2), lumas.end());
    return lumas[lumas.size() / 2];
}

// The data is static and set up once for the whole suite, so the tests share it and should only
// read it: a change made by one would be seen by those that run after it.
class ModuleBitmaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host_ = std::make_unique<PanelHost>();
        for (const ModuleFile& module : kModules) {
            Result<GaugeId> id = host_->Load(std::string(GAUGES_DIR) + "/" + module.file + MODULE_SUFFIX);
            ASSERT_TRUE(id.ok()) << module.name << ": " << id.message();
            // Filed under the module's file and not its manifest, because the two skins of a gauge
            // have the same manifest but are separate modules.
            ids_[module.file] = *id;
            Result<BitmapManifest> manifest = ReadBitmapManifest(module.manifest);
            ASSERT_TRUE(manifest.ok()) << module.name << ": " << manifest.message();
            manifests_[module.file] = *manifest;
        }
        // Installing registers the radio's mouse areas, whose knobs the
        // background must show. (The ADI's install would publish its shared
        // block, which these tests do not need.)
        for (const ModuleFile* radio : {&kTanRadio, &kGreyRadio}) {
            Status installed = host_->Install(ids_[radio->file]);
            ASSERT_TRUE(installed.ok()) << radio->name << ": " << installed.message();
        }
    }
    // Ends the host at a known point, after the last test of the suite, instead of among the
    // static objects at program exit, whose order across source files is not fixed.
    static void TearDownTestSuite() { host_.reset(); }

    // at() throws for a module that the set-up did not reach, where operator[] would quietly add
    // an empty id.
    static const GaugeInstance& Gauge(const ModuleFile& module) { return host_->gauge(ids_.at(module.file)); }
    static const std::vector<ManifestBitmap>& Listed(const ModuleFile& module) { return manifests_.at(module.file).bitmaps; }

    // A fatal assertion needs a function that returns void, so a failure is only recorded here and
    // an empty vector goes back. The calling test runs on and has to check the size before it
    // reads at an offset.
    static std::vector<uint8_t> Resource(const ModuleFile& module, int32_t id) {
        Result<std::vector<uint8_t>> bytes = LoadBitmapResource(Gauge(module).library, id);
        EXPECT_TRUE(bytes.ok()) << module.name << ": " << bytes.message();
        return bytes.ok() ? *bytes : std::vector<uint8_t>{};
    }

    // A resource begins with the 40-byte header, without the 14 bytes that a bitmap file has in
    // front of it, and this is the form the decoder takes. A failure is recorded and an empty
    // bitmap returned, as in Resource.
    static IndexedBitmap Picture(const ModuleFile& module, int32_t id) {
        const std::vector<uint8_t> bytes = Resource(module, id);
        Result<IndexedBitmap> bitmap = DecodeBitmapResource(bytes.data(), bytes.size());
        EXPECT_TRUE(bitmap.ok()) << module.name << " " << BitmapIdText(id) << ": " << bitmap.message();
        return bitmap.ok() ? *bitmap : IndexedBitmap{};
    }

    // Gives the first match in the order of the gauge's list, or null when kind and id do not meet
    // in one element, so callers assert on the pointer before they use it.
    static const ElementNode* FirstElement(const GaugeInstance& gauge, int32_t kind, int32_t bitmapId) {
        for (const ElementNode* element : gauge.elements) {
            if (element->kind == kind && element->bitmapId == bitmapId) return element;
        }
        return nullptr;
    }

    static std::unique_ptr<PanelHost> host_;
    static std::map<std::string, GaugeId> ids_;
    static std::map<std::string, BitmapManifest> manifests_;
};

std::unique_ptr<PanelHost> ModuleBitmaps::host_;
std::map<std::string, GaugeId> ModuleBitmaps::ids_;
std::map<std::string, BitmapManifest> ModuleBitmaps::manifests_;

TEST_F(ModuleBitmaps, EachGaugeNamesExactlyTheBitmapsOfItsManifestInTheirRoles) {
    for (const ModuleFile& module : kModules) {
        std::map<int32_t, BitmapRole> listed;
        for (const ManifestBitmap& bitmap : Listed(module)) listed[bitmap.id] = bitmap.role;
        // Comparing the maps whole catches an id missing on either side as well as a role that
        // differs. The parser refuses an id listed twice, so no row can have overwritten another.
        EXPECT_EQ(BitmapRoles(Gauge(module)), listed) << module.name;
    }
}

TEST_F(ModuleBitmaps, EveryBitmapHasTheExactFormatAndItsSize) {
    for (const ModuleFile& module : kModules) {
        for (const ManifestBitmap& bitmap : Listed(module)) {
            const Size size = bitmap.size;
            const std::string where = std::string(module.name) + " " + BitmapIdText(bitmap.id);
            const std::vector<uint8_t> bytes = Resource(module, bitmap.id);
            // Must hold before the reads below, which go up to byte 39 for the header and byte
            // 1063 for the colour table.
            ASSERT_GE(bytes.size(), 40u + 1024u) << where;
            // Rounds the row up to a multiple of 4 bytes: a width of 45 gives 48, while 44 and 276
            // stay as they are.
            const uint32_t rowBytes = (static_cast<uint32_t>(size.width) + 3) & ~3u;
            const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(size.height);
            struct Field {
                const char* name;
                size_t offset;
                uint32_t value;
            };
            // Each field is read as 32 bits in little-endian order. Planes and bits are two 16-bit
            // fields side by side, so 1 and 8 read together as 0x00080001.
            const Field header[] = {
                {"header size", 0, 40},
                {"width", 4, static_cast<uint32_t>(size.width)},
                {"height, positive for bottom-up rows", 8, static_cast<uint32_t>(size.height)},
                {"one plane of 8 bits", 12, 1u | 8u << 16},
                {"no compression", 16, 0},
                {"image size", 20, imageBytes},
                {"no x resolution", 24, 0},
                {"no y resolution", 28, 0},
                {"256 colours used", 32, 256},
                {"256 colours important", 36, 256},
            };
            for (const Field& field : header) EXPECT_EQ(base::ReadU32(bytes.data() + field.offset), field.value) << where << ": " << field.name;
            EXPECT_EQ(bytes.size(), 40u + 1024u + imageBytes) << where << ": nothing before or after the rows";
            for (size_t entry = 0; entry < 256; ++entry) {
                // A table entry is four bytes, three of colour and one reserved. That of entry 255
                // lies at 40 + 1020 + 3 = 1063, the last byte before the rows.
                ASSERT_EQ(bytes[40 + entry * 4 + 3], 0) << where << ": colour table entry " << entry;
            }
        }
    }
}

TEST_F(ModuleBitmaps, IconStatesShareTheirSizeAndSpriteMasksCoverTheGauge) {
    for (const ModuleFile& module : kModules) {
        const GaugeInstance& gauge = Gauge(module);
        const IndexedBitmap background = Picture(module, gauge.root()->bitmapId);
        EXPECT_EQ(static_cast<uint32_t>(background.width), gauge.descriptor->width) << module.name;
        for (const ElementNode* element : gauge.elements) {
            const std::string where = std::string(module.name) + " " + BitmapIdText(element->bitmapId);
            if (element->kind == kIconElement) {
                const IndexedBitmap first = Picture(module, element->bitmapId);
                const IndexedBitmap second = Picture(module, IconStateBitmap(element->bitmapId, 1));
                EXPECT_EQ(first.width, second.width) << where;
                EXPECT_EQ(first.height, second.height) << where;
            } else if (element->kind == kSpriteElement) {
                // With the size of the whole background, one pair of coordinates names the same
                // spot in mask and background. The tests of the ADI window and of the aircraft
                // symbol rely on that.
                const IndexedBitmap mask = Picture(module, MaskBitmap(element->bitmapId));
                EXPECT_EQ(mask.width, background.width) << where;
                EXPECT_EQ(mask.height, background.height) << where;
            } else if (element->kind == kSlideElement) {
                const IndexedBitmap picture = Picture(module, element->bitmapId);
                const IndexedBitmap mask = Picture(module, MaskBitmap(element->bitmapId));
                EXPECT_LE(picture.width, mask.width) << where;
                EXPECT_LE(picture.height, mask.height) << where;
            }
        }
    }
}

TEST_F(ModuleBitmaps, MasksHoldOnlyTheOpenColourAndPureBlack) {
    for (const ModuleFile& module : kModules) {
        for (const auto& [id, role] : BitmapRoles(Gauge(module))) {
            if (role != BitmapRole::kMask) continue;
            const IndexedBitmap mask = Picture(module, id);
            size_t open = 0, black = 0;
            for (int32_t y = 0; y < mask.height; ++y) {
                for (int32_t x = 0; x < mask.width; ++x) {
                    open += mask.ColourAt(x, y) == kOpen;
                    black += mask.ColourAt(x, y) == kBlack;
                }
            }
            const std::string where = std::string(module.name) + " " + BitmapIdText(id);
            // No pixel can be both colours, so the two counts reach the number of pixels only when
            // there is no third colour.
            EXPECT_EQ(open + black, mask.pixels.size()) << where;
            EXPECT_GT(open, 0u) << where;
            EXPECT_GT(black, 0u) << where << ": something of the background stays in front";
        }
    }
}

TEST_F(ModuleBitmaps, DrawnPicturesUsePureBlackOnlyForWhatSurroundsThem) {
    for (const ModuleFile& module : kModules) {
        for (const auto& [id, role] : BitmapRoles(Gauge(module))) {
            // Backgrounds, masks and textures have colour rules of their own in other tests.
            if (role != BitmapRole::kPicture) continue;
            EXPECT_EQ(EnclosedBlackPixels(Picture(module, id)), 0u)
                << module.name << " " << BitmapIdText(id) << ": a drawn pixel is pure black";
        }
    }
}

TEST_F(ModuleBitmaps, SphereTexturesAreDrawnThroughoutAndNoDarkerThanTheirFloor) {
    for (const ModuleFile& module : {kBlueAdi, kGreyAdi}) {
        for (const auto& [id, role] : BitmapRoles(Gauge(module))) {
            if (role != BitmapRole::kTexture) continue;
            const IndexedBitmap texture = Picture(module, id);
            for (uint8_t index : texture.pixels) {
                const Rgb c = texture.palette[index];
                // Testing the smallest channel holds all three to the floor, which also rules out
                // pure black and the open colour of the masks.
                ASSERT_GE(std::min({c.r, c.g, c.b}), kTextureFloor) << module.name << " " << BitmapIdText(id);
            }
        }
    }
}

TEST_F(ModuleBitmaps, TheUnlitDecisionHeightLampDrawsNothing) {
    const ElementNode* lamp = FirstElement(Gauge(kBlueAdi), kIconElement, 0x1100);
    ASSERT_NE(lamp, nullptr);
    const IndexedBitmap off = Picture(kBlueAdi, IconStateBitmap(lamp->bitmapId, 0));
    const IndexedBitmap lit = Picture(kBlueAdi, IconStateBitmap(lamp->bitmapId, 1));
    for (uint8_t index : off.pixels) ASSERT_EQ(off.palette[index], kBlack);
    // The pixel in the middle is enough to show that the lit state draws something, so the two
    // states cannot both be blank.
    EXPECT_NE(lit.ColourAt(lit.width / 2, lit.height / 2), kBlack);
}

TEST_F(ModuleBitmaps, RadioBackgroundsHoldNoPureBlack) {
    for (const ModuleFile& module : {kTanRadio, kGreyRadio}) {
        const IndexedBitmap background = Picture(module, kBackground);
        // Goes through the pixels and not the palette: a black entry that no pixel uses is
        // allowed.
        for (uint8_t index : background.pixels) ASSERT_NE(background.palette[index], kBlack) << module.name;
    }
}

TEST_F(ModuleBitmaps, AdiBackgroundsArePureBlackInTheirFourCornerTrianglesAlone) {
    for (const ModuleFile& module : {kBlueAdi, kGreyAdi}) {
        const IndexedBitmap face = Picture(module, kBackground);
        const int32_t w = face.width, h = face.height;
        // Each corner's black is a right triangle: its rows shrink away from the corner.
        size_t cornerBlack = 0;
        for (const auto& [cornerX, cornerY] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            ASSERT_EQ(face.ColourAt(cornerX, cornerY), kBlack) << module.name;
            // The steps point from the corner into the picture, so that one loop serves all four
            // corners.
            const int32_t stepX = cornerX == 0 ? 1 : -1, stepY = cornerY == 0 ? 1 : -1;
            // Starts at the full width, so the first row is tested like the others: a black run
            // right across the picture fails.
            int32_t previousRun = w;
            // Follows the side column away from the corner for as long as it is black. Each row's
            // run, counted inwards from that side, must be strictly shorter than the one before:
            // 3, 2, 1 is a triangle of 6 pixels, while 3, 3, 1 fails.
            for (int32_t row = 0, y = cornerY; face.ColourAt(cornerX, y) == kBlack; ++row, y += stepY) {
                int32_t run = 0;
                while (face.ColourAt(cornerX + stepX * run, y) == kBlack) ++run;
                EXPECT_LT(run, previousRun) << module.name << ": corner row " << row;
                previousRun = run;
                cornerBlack += static_cast<size_t>(run);
            }
        }
        size_t allBlack = 0;
        for (uint8_t index : face.pixels) allBlack += face.palette[index] == kBlack;
        // Equal totals mean that all the black has been counted from some corner. Triangles that
        // overlapped would have their common pixels counted twice and break the equality too.
        EXPECT_EQ(allBlack, cornerBlack) << module.name << ": pure black outside the corner triangles";
    }
}

TEST_F(ModuleBitmaps, TheSkinsOfAGaugeDifferInTheBackgroundAlone) {
    for (const auto& [first, second] : {std::pair{kTanRadio, kGreyRadio}, {kBlueAdi, kGreyAdi}}) {
        for (const ManifestBitmap& bitmap : Listed(first)) {
            // Compares the raw bytes, so even a reordered palette that changes no visible pixel
            // counts as a difference. The test works both ways: a bitmap kept per skin must
            // differ, and any other must be identical.
            const bool same = Resource(first, bitmap.id) == Resource(second, bitmap.id);
            EXPECT_EQ(same, !bitmap.perSkin) << first.name << " and " << second.name << ", " << BitmapIdText(bitmap.id);
        }
        // Compares the text of the names, since each module holds a string of its own at its own
        // address.
        EXPECT_STREQ(Gauge(first).descriptor->gaugeName, Gauge(second).descriptor->gaugeName);
    }
}

// The windows keep their colour in either skin; only the panel changes.
TEST_F(ModuleBitmaps, TheSkinsKeepTheWindowsInTheirColours) {
    const IndexedBitmap tan = Picture(kTanRadio, kBackground), grey = Picture(kGreyRadio, kBackground);
    // The boxes come from the tan radio alone and are laid on both backgrounds, so a window that
    // sat elsewhere in the grey skin would show up as a colour difference.
    for (const ElementNode* element : Gauge(kTanRadio).elements) {
        if (element->kind != kTextElement) continue;
        const Size box = reinterpret_cast<const TextElement*>(element)->boxSize;
        for (int32_t y = element->position.y; y < element->position.y + box.height; ++y) {
            for (int32_t x = element->position.x; x < element->position.x + box.width; ++x) {
                ASSERT_LE(ChannelDistance(tan.ColourAt(x, y), grey.ColourAt(x, y)), 6) << "radio window at " << x << "," << y;
            }
        }
    }
    const IndexedBitmap blue = Picture(kBlueAdi, kBackground), neutral = Picture(kGreyAdi, kBackground);
    const ElementNode* sphere = FirstElement(Gauge(kBlueAdi), kSpriteElement, 0x1400);
    ASSERT_NE(sphere, nullptr);
    const IndexedBitmap window = Picture(kBlueAdi, MaskBitmap(sphere->bitmapId));
    // Inside the window, clear of the edge that blends into the rim.
    auto deepInside = [&window](int32_t x, int32_t y) {
        // Asks for all 25 pixels of the 5 by 5 block around the point to be open. It reads two
        // pixels to every side, so the point must lie at least that far from the mask's edges.
        for (int32_t dy = -2; dy <= 2; ++dy) {
            for (int32_t dx = -2; dx <= 2; ++dx) {
                if (window.ColourAt(x + dx, y + dy) != kOpen) return false;
            }
        }
        return true;
    };
    // Starts at 2 and ends 2 short of the far side because deepInside reads that far around each
    // point.
    for (int32_t y = 2; y < window.height - 2; ++y) {
        for (int32_t x = 2; x < window.width - 2; ++x) {
            if (!deepInside(x, y)) continue;
            ASSERT_LE(ChannelDistance(blue.ColourAt(x, y), neutral.ColourAt(x, y)), 6) << "ADI window at " << x << "," << y;
        }
    }
}

TEST_F(ModuleBitmaps, EveryRadioTextWindowLiesOnADarkWindowPanel) {
    for (const ModuleFile& module : {kTanRadio, kGreyRadio}) {
        const IndexedBitmap background = Picture(module, kBackground);
        size_t windows = 0;
        for (const ElementNode* element : Gauge(module).elements) {
            if (element->kind != kTextElement) continue;
            ++windows;
            const Size box = reinterpret_cast<const TextElement*>(element)->boxSize;
            for (int32_t y = element->position.y; y < element->position.y + box.height; ++y) {
                for (int32_t x = element->position.x; x < element->position.x + box.width; ++x) {
                    ASSERT_LT(Luma(background.ColourAt(x, y)), 40) << module.name << " window pixel " << x << "," << y;
                }
            }
        }
        // The count keeps the test from passing on a gauge whose list holds no text elements,
        // where the loops above would check nothing.
        EXPECT_EQ(windows, 9u) << module.name;
    }
}

// A knob is dark and round: the middle of its mouse area is knob, the
// corners of the area are panel.
TEST_F(ModuleBitmaps, EveryRadioKnobAreaCoversAKnob) {
    for (const ModuleFile& module : {kTanRadio, kGreyRadio}) {
        const GaugeInstance& gauge = Gauge(module);
        // The set-up's Install is what registers these areas, and reading the nodes needs them to
        // be there.
        ASSERT_TRUE(gauge.mouse.has_value()) << module.name;
        const IndexedBitmap background = Picture(module, kBackground);
        const int panelLuma = PanelLuma(background);
        const std::vector<MouseNode>& nodes = gauge.mouse->nodes();
        size_t knobs = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const MouseNode& parent = nodes[i];
            // Nodes name their parent by its position in this same list, so i is compared with the
            // child's parent field. One child with an up or down cursor is enough to make the area
            // a knob.
            const bool tunes = std::any_of(nodes.begin(), nodes.end(), [&](const MouseNode& child) {
                return child.parent == static_cast<int>(i) && (child.record->cursor == kCursorUp || child.record->cursor == kCursorDown);
            });
            if (parent.record->kind != kMouseParent || !tunes) continue;
            ++knobs;
            const MouseBox& box = parent.gaugeBox;
            const double cx = box.x + box.width / 2.0, cy = box.y + box.height / 2.0;
            // A fifth of the shorter side, so the disc tested is two fifths of it across: a box of
            // 30 by 40 gives a radius of 6. This keeps well within a round knob that does not fill
            // its area.
            const double radius = std::min(box.width, box.height) * 0.2;
            size_t inside = 0, dark = 0;
            for (int32_t y = box.y; y < box.y + box.height; ++y) {
                for (int32_t x = box.x; x < box.x + box.width; ++x) {
                    // Measured from the middle of the pixel, hence the 0.5, which keeps the disc
                    // symmetrical about the centre of the box.
                    if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > radius) continue;
                    ++inside;
                    dark += Luma(background.ColourAt(x, y)) < 80;
                }
            }
            const std::string where = std::string(module.name) + " knob area at " + std::to_string(box.x) + "," + std::to_string(box.y);
            // Nine tenths without fractions: 90 dark pixels of 100 pass with 900 against 900, and
            // 89 fail. The remaining tenth leaves room for light marks on the knob.
            EXPECT_GE(dark * 10, inside * 9) << where;
            // The two upper corners, each one pixel in from the sides of the area: width - 2 is
            // the last column but one.
            for (const auto& [x, y] : {std::pair{box.x + 1, box.y + 1}, {box.x + box.width - 2, box.y + 1}}) {
                EXPECT_LT(std::abs(Luma(background.ColourAt(x, y)) - panelLuma), 25) << where << ": corner " << x << "," << y;
            }
        }
        EXPECT_EQ(knobs, 12u) << module.name << ": eight tuning knobs and four transponder knobs";
    }
}

// Where a slide's mask keeps the background in front, the background shows
// a scale mark; and the sphere never covers the aircraft symbol.
TEST_F(ModuleBitmaps, MaskCutOutsLieOverTheBackgroundsMarks) {
    for (const ModuleFile& module : {kBlueAdi, kGreyAdi}) {
        const GaugeInstance& gauge = Gauge(module);
        const IndexedBitmap face = Picture(module, kBackground);
        for (const ElementNode* element : gauge.elements) {
            if (element->kind != kSlideElement) continue;
            const IndexedBitmap mask = Picture(module, MaskBitmap(element->bitmapId));
            size_t marks = 0;
            for (int32_t y = 0; y < mask.height; ++y) {
                for (int32_t x = 0; x < mask.width; ++x) {
                    // Mask coordinates start at the slide's position: mask pixel 3,4 of a slide at
                    // 100,50 lies over background pixel 103,54.
                    const Rgb under = face.ColourAt(element->position.x + x, element->position.y + y);
                    const bool mark = Luma(under) > 200;
                    marks += mark;
                    // Checked in one direction only: a bright pixel needs black in the mask, but
                    // the mask may also be black where there is no mark.
                    if (mark) {
                        EXPECT_EQ(mask.ColourAt(x, y), kBlack) << module.name << " " << BitmapIdText(element->bitmapId)
                                                               << ": the pointer would cover the mark at " << x << "," << y;
                    }
                }
            }
            EXPECT_GT(marks, 0u) << module.name << " " << BitmapIdText(element->bitmapId) << ": no scale under the strip";
        }
        const ElementNode* sphere = FirstElement(gauge, kSpriteElement, 0x1400);
        ASSERT_NE(sphere, nullptr);
        const IndexedBitmap window = Picture(module, MaskBitmap(sphere->bitmapId));
        size_t symbol = 0;
        for (int32_t y = 0; y < face.height; ++y) {
            for (int32_t x = 0; x < face.width; ++x) {
                const Rgb c = face.ColourAt(x, y);
                // Strong red, middling green and little blue: 230,140,30 passes, white fails on
                // green and blue, and a yellow of 230,220,30 fails on green.
                if (!(c.r > 200 && c.g > 90 && c.g < 190 && c.b < 80)) continue;  // the symbol's orange
                ++symbol;
                EXPECT_EQ(window.ColourAt(x, y), kBlack) << module.name << ": the sphere covers the symbol at " << x << "," << y;
            }
        }
        // Without this count, a face whose orange had moved out of the range above would pass with
        // no pixel compared.
        EXPECT_GT(symbol, 0u) << module.name << ": no aircraft symbol on the face";
    }
}

}  // namespace

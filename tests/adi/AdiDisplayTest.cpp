// The ADI's records as the host reads them from the loaded module: the
// descriptor, the fourteen-element chain field by field, the bank scale, the
// bitmaps each element names, and the nine mouse areas.
#include <string>
#include <vector>

#include "bitmaps/BitmapManifest.h"
#include "tests/adi/AdiHost.h"

using namespace bitmaps;
using namespace frame;
using namespace host;

namespace {

using namespace adi;
using aditest::AdiHost;

// Loading in SetUp is enough for the tests that read the module's records. The ones that look at
// bitmaps or mouse areas call Start themselves. The class name becomes the suite name, which SetUp
// builds into the shared names.
class AdiDisplay : public AdiHost {};

// Record fields are compared by value: in the packed records a pointer or a
// double may lie off its natural alignment, where no reference may bind.
template <typename T>
T ByValue(T field) {
    // EXPECT_EQ binds its arguments to const references, so it must be given this copy, which the
    // compiler aligns, and not the packed field.
    return field;
}

// One expected element record. failureKeys leaves out the zero key that ends the list in the
// module, so an empty vector stands for a list that ends at once.
struct ChainRow {
    AdiElement element;
    int32_t kind;
    int32_t bitmapId;
    Point position;
    Point offset;
    uint32_t imageFlags;
    std::vector<uint32_t> failureKeys;  // each with action 2
};

// These two must stay above kChain: its rows copy them during dynamic initialization, which runs
// in order of definition within a source file.
const std::vector<uint32_t> kNoFailures;
const std::vector<uint32_t> kSlideFailures = {13, 14, 16};

// The chain test finds each record by the row's own element, not by the row's place in the table.
// The links between records are checked by element number.
const ChainRow kChain[] = {
    {kBackgroundElement, kImageElement, 255, {0, 0}, {0, 0}, 0x1, kNoFailures},
    {kSphereElement, kSpriteElement, 0x1400, {0, 0}, {138, 121}, 0x3, kNoFailures},
    {kSphereBandElement, kSpriteElement, 0x1500, {0, 0}, {138, 121}, 0x3, kNoFailures},
    {kLocalizerPointerElement, kSlideElement, 0x1300, {100, 186}, {0, 0}, 0x3, kNoFailures},
    {kGlideSlopePointerElement, kSlideElement, 0x1200, {221, 80}, {0, 0}, 0x7, kNoFailures},
    {kDhLightElement, kIconElement, 0x1100, {228, 15}, {0, 0}, 0x7, kNoFailures},
    {kBallElement, kSlideElement, 0x1000, {111, 230}, {0, 0}, 0x3, kSlideFailures},
    {kRateOfTurnPointerElement, kSlideElement, 0x1600, {118, 202}, {0, 0}, 0x3, kSlideFailures},
    {kSpeedPointerElement, kSlideElement, 0x2500, {34, 80}, {0, 0}, 0x3, kSlideFailures},
    {kGlideSlopeFlagElement, kImageElement, 0x2100, {211, 80}, {0, 0}, 0x3, kNoFailures},
    {kNavFlagElement, kImageElement, 0x2000, {98, 177}, {0, 0}, 0x3, kNoFailures},
    {kSpeedDeviationFlagElement, kImageElement, 0x2300, {34, 80}, {0, 0}, 0x3, kNoFailures},
    {kRateOfTurnFlagElement, kImageElement, 0x2200, {118, 202}, {0, 0}, 0x3, kNoFailures},
    {kBankPointerElement, kNeedleElement, 0x2400, {138, 121}, {0, 7}, 0x3, kNoFailures},
};
// Adding an element to the enumeration's count without a row here stops the build.
static_assert(sizeof kChain / sizeof kChain[0] == kAdiElementCount, "one row per element");

// The descriptor's own list holds one entry and a null. The other elements hang from the first
// through their nextElements lists, which the chain test follows.
TEST_F(AdiDisplay, DescriptorNamesTheGaugeAndItsWidth) {
    const GaugeDescriptor& descriptor = *instance().descriptor;
    EXPECT_STREQ(descriptor.gaugeName, "Vrex_ADI");
    EXPECT_EQ(descriptor.version, 610u);
    EXPECT_EQ(descriptor.width, 276u);
    EXPECT_EQ(descriptor.elementList[1], nullptr);
}

TEST_F(AdiDisplay, ChainHoldsTheFourteenElementsFieldByField) {
    // ASSERT, because element() uses at(), which would throw on a chain that is too short.
    ASSERT_EQ(instance().elements.size(), kAdiElementCount);
    for (const ChainRow& row : kChain) {
        const ElementNode& node = element(row.element);
        SCOPED_TRACE("element " + std::to_string(row.element));
        EXPECT_EQ(node.kind, row.kind);
        EXPECT_EQ(node.bitmapId, row.bitmapId);
        EXPECT_EQ(node.position.x, row.position.x);
        EXPECT_EQ(node.position.y, row.position.y);
        EXPECT_EQ(node.offset.x, row.offset.x);
        EXPECT_EQ(node.offset.y, row.offset.y);
        EXPECT_EQ(node.imageFlags, row.imageFlags);
        EXPECT_EQ(ByValue(node.gauge), instance().descriptor);
        // The OR is zero only if all four fields are zero, so one check covers them. The gauge has
        // been loaded but not started here, so these are the values in the module's data.
        EXPECT_EQ(node.previousPosition.x | node.previousPosition.y | node.extraFlags | node.reserved, 0);
        const bool last = row.element == kBankPointerElement;
        // Every record but the last has a two-entry list: the element with the next number, then
        // null. The bank pointer has no list at all, so the entries are read only for the others.
        EXPECT_EQ(node.nextElements == nullptr, last);
        if (!last) {
            EXPECT_EQ(node.nextElements[0], &element(static_cast<AdiElement>(row.element + 1)));
            EXPECT_EQ(node.nextElements[1], nullptr);
        }
        size_t failure = 0;
        // The module's list ends at a zero key. The ASSERT stops the walk before it reads past the
        // row's vector when the module lists too many keys, and the count after the loop catches
        // too few. For the ball the keys 13, 14 and 16 match and the walk ends with failure at 3.
        for (; node.failureList[failure].failureKey != 0; ++failure) {
            ASSERT_LT(failure, row.failureKeys.size());
            EXPECT_EQ(node.failureList[failure].failureKey, row.failureKeys[failure]);
            EXPECT_EQ(node.failureList[failure].action, 2u);
        }
        EXPECT_EQ(failure, row.failureKeys.size());
    }
    // Equal pointers are meant here, not equal contents: the elements with failures share one
    // list, and the background and bank pointer share the empty one.
    EXPECT_EQ(element(kBallElement).failureList, element(kSpeedPointerElement).failureList) << "one shared list";
    EXPECT_EQ(element(kBackgroundElement).failureList, element(kBankPointerElement).failureList);
}

// alongX picks the axis that moves; the other must be blank. The minimum may be the larger number:
// the speed pointer runs from 50 to -50.
struct SlideRow {
    AdiElement element;
    bool alongX;
    uint32_t variableId;
    double minimum;
    double maximum;
};

TEST_F(AdiDisplay, SlidesMoveAlongOneAxisOverTheirBands) {
    const SlideRow rows[] = {
        {kLocalizerPointerElement, true, 40, -127.0, 127.0}, {kGlideSlopePointerElement, false, 41, -120.0, 120.0},
        {kBallElement, true, 69, -127.0, 127.0},             {kRateOfTurnPointerElement, true, 70, -500.0, 500.0},
        {kSpeedPointerElement, false, 0, 50.0, -50.0},
    };
    for (const SlideRow& row : rows) {
        SCOPED_TRACE("element " + std::to_string(row.element));
        // The cast holds only for records of kind kSlideElement, which the chain test pins for
        // these five.
        const auto& slide = reinterpret_cast<const SlideElement&>(element(row.element));
        // Fields copied out one by one: in the packed record, wider fields may
        // lie off their natural alignment.
        struct Axis {
            uint32_t variableId;
            ElementCallback callback;
            double minimum, maximum;
        };
        const Axis x{slide.xVariable.id, slide.xCallback, slide.xMin, slide.xMax};
        const Axis y{slide.yVariable.id, slide.yCallback, slide.yMin, slide.yMax};
        // For the glide slope pointer alongX is false, so y must carry variable 41 and the band
        // -120 to 120, while x must have id 0, no callback and a zero band.
        const Axis& moving = row.alongX ? x : y;
        const Axis& still = row.alongX ? y : x;
        EXPECT_EQ(moving.variableId, row.variableId);
        EXPECT_NE(moving.callback, nullptr);
        EXPECT_EQ(moving.minimum, row.minimum);
        EXPECT_EQ(moving.maximum, row.maximum);
        EXPECT_EQ(still.variableId, 0u);
        EXPECT_EQ(still.callback, nullptr);
        EXPECT_EQ(still.minimum, 0.0);
        EXPECT_EQ(still.maximum, 0.0);
    }
}

// Sphere and band must carry the same values, or the two would drift apart as the aircraft pitches
// and banks. The x axis is unused: no variable, no callback, zero scale.
TEST_F(AdiDisplay, BothSpritesPitchWith78AndTurnWith80) {
    for (AdiElement which : {kSphereElement, kSphereBandElement}) {
        const auto& sprite = reinterpret_cast<const SpriteElement&>(element(which));
        EXPECT_EQ(sprite.xVariable.id, 0u);
        EXPECT_EQ(ByValue(sprite.xCallback), nullptr);
        EXPECT_EQ(ByValue(sprite.xScale), 0.0);
        EXPECT_EQ(sprite.yVariable.id, 78u);
        EXPECT_NE(ByValue(sprite.yCallback), nullptr);
        EXPECT_EQ(ByValue(sprite.yScale), 2.0);
        EXPECT_EQ(sprite.angleVariable.id, 80u);
        EXPECT_NE(ByValue(sprite.angleCallback), nullptr);
        EXPECT_EQ(ByValue(sprite.angleScale), -1.0);
        // The f suffix matters: 0.6 as a double is a different number from 0.6f, so a float field
        // would never equal it.
        EXPECT_EQ(sprite.factorX, 0.6f);
        EXPECT_EQ(sprite.factorY, 0.6f);
        EXPECT_EQ(sprite.referencePoint.x, 138);
        EXPECT_EQ(sprite.referencePoint.y, 33);
    }
}

// The variable id is 0 but a callback is present, so the callback alone chooses the icon. Two
// icons give the states 0 and 1, and AdiHost::DhLightLit takes 1 as lit.
TEST_F(AdiDisplay, DhLightIsATwoStateIconOfGaugeStateAlone) {
    const auto& icon = reinterpret_cast<const IconElement&>(element(kDhLightElement));
    EXPECT_EQ(icon.sourceVariable.id, 0u);
    EXPECT_NE(ByValue(icon.updateCallback), nullptr);
    EXPECT_EQ(ByValue(icon.scale), 0.0);
    EXPECT_EQ(icon.iconCount, 2u);
    EXPECT_EQ(icon.zero[0] | icon.zero[1] | icon.zero2, 0u);
}

TEST_F(AdiDisplay, BankPointerHasItsThirteenPointScale) {
    const auto& needle = reinterpret_cast<const NeedleElement&>(element(kBankPointerElement));
    EXPECT_EQ(needle.sourceVariable.id, 80u);
    EXPECT_NE(ByValue(needle.updateCallback), nullptr);
    EXPECT_EQ(needle.zero[0] | needle.zero[1] | needle.zero[2], 0u);
    EXPECT_EQ(needle.referencePoint.x, 138);
    EXPECT_EQ(needle.referencePoint.y, 33);
    // ASSERT, because the loop below reads thirteen points by index.
    ASSERT_EQ(needle.pointCount, 13u);
    // The values fall from 999 to -999 through 0 at (138, 32). The outermost entries lie next to
    // the 60 and -60 points, for example (214, 77) beside (214, 76), so the scale also covers
    // values past 60 on either side.
    const struct {
        int32_t x, y;
        double value;
    } scale[] = {{214, 77, 999}, {214, 76, 60},  {200, 58, 45},   {182, 44, 30},   {168, 37, 20},
                 {153, 33, 10},  {138, 32, 0},   {122, 33, -10},  {107, 37, -20},  {93, 44, -30},
                 {75, 58, -45},  {62, 76, -60},  {61, 77, -999}};
    for (size_t i = 0; i < 13; ++i) {
        const ScalePoint& point = needle.scalePoints[i];
        EXPECT_EQ(point.point.x, scale[i].x) << i;
        EXPECT_EQ(point.point.y, scale[i].y) << i;
        EXPECT_EQ(ByValue(point.value), scale[i].value) << i;
        for (uint8_t byte : point.host) EXPECT_EQ(byte, 0) << i;
    }
}

TEST_F(AdiDisplay, EveryElementFindsItsBitmapsAtTheirSizes) {
    Start();
    Result<BitmapManifest> manifest = ReadBitmapManifest(ADI_BITMAP_MANIFEST);
    ASSERT_TRUE(manifest.ok()) << manifest.message();
    // Equal counts plus a successful lookup of each manifest id mean that the module holds nothing
    // beyond the manifest, as long as the manifest's ids are distinct.
    EXPECT_EQ(instance().bitmaps.size(), manifest->bitmaps.size());
    for (const ManifestBitmap& expected : manifest->bitmaps) {
        const IndexedBitmap* bitmap = instance().Bitmap(expected.id);
        ASSERT_NE(bitmap, nullptr) << BitmapIdText(expected.id);
        EXPECT_EQ(bitmap->width, expected.size.width) << BitmapIdText(expected.id);
        EXPECT_EQ(bitmap->height, expected.size.height) << BitmapIdText(expected.id);
        EXPECT_EQ(bitmap->paletteEntries, 256u) << BitmapIdText(expected.id);
    }
    // 0x1100 is the DH light's own bitmapId. Pixels are compared through the palette, so different
    // indices pass if each one maps to black. ASSERT ends the loop at the first wrong pixel, where
    // EXPECT would report every one.
    const IndexedBitmap& unlit = *instance().Bitmap(0x1100);
    for (uint8_t index : unlit.pixels) ASSERT_EQ(unlit.palette[index], (Rgb{0, 0, 0})) << "the unlit lamp draws nothing";
}

// Both skins run side by side in one host, so the Blue gauge from SetUp serves as the reference.
TEST_F(AdiDisplay, GreySkinDiffersInTheBackgroundAlone) {
    Result<GaugeId> loaded = host.Load(aditest::AdiModulePath("Grey"));
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    const GaugeId grey = *loaded;
    Start();
    ASSERT_TRUE(host.Start(grey).ok());
    const GaugeInstance& blue = instance();
    const GaugeInstance& other = host.gauge(grey);
    EXPECT_STREQ(other.descriptor->gaugeName, "Vrex_ADI");
    ASSERT_EQ(other.elements.size(), blue.elements.size());
    for (size_t i = 0; i < blue.elements.size(); ++i) {
        EXPECT_EQ(other.elements[i]->kind, blue.elements[i]->kind) << i;
        EXPECT_EQ(other.elements[i]->bitmapId, blue.elements[i]->bitmapId) << i;
    }
    ASSERT_EQ(other.bitmaps.size(), blue.bitmaps.size());
    for (const auto& [id, bitmap] : blue.bitmaps) {
        const IndexedBitmap* twin = other.Bitmap(id);
        ASSERT_NE(twin, nullptr) << BitmapIdText(id);
        const bool same = twin->width == bitmap.width && twin->height == bitmap.height &&
                          twin->palette == bitmap.palette && twin->pixels == bitmap.pixels;
        // This checks both directions: every other bitmap must match in size, palette and pixels,
        // and the background must really differ. A Grey module built with the Blue background
        // fails here.
        EXPECT_EQ(same, id != kBackgroundBitmap) << BitmapIdText(id);
    }
    // TearDown kills only the fixture's own gauge, so the second one is killed here.
    EXPECT_TRUE(host.Kill(grey).ok());
}

TEST_F(AdiDisplay, MouseListIsTwoGroupsInsideTheOutermostParent) {
    Start();
    ASSERT_TRUE(instance().mouse.has_value());
    const MouseArea* list = instance().mouse->list();
    // Entry 1 opens the outermost parent and entry 8 closes it; entries 2 to 4 and 5 to 7 are the
    // two groups, each a parent, a child and an end; entry 9 ends the list. Only the children have
    // a handler and an event mask. A child's box is relative to its parent: {0, 0, 65, 65} inside
    // the parent at (5, 185) covers the whole group.
    const struct {
        uint32_t kind;
        MouseBox box;
        int32_t cursor;
        uint32_t helpId;
        uint32_t eventMask;
        bool handler;
    } rows[] = {
        {kMouseParent, {0, 0, 0, 0}, -1, 41994, 0, false},   {kMouseParent, {5, 185, 65, 65}, -1, 0, 0, false},
        {kMouseChild, {0, 0, 65, 65}, 5, 0, 0x20000000, true}, {kMouseEndOfParent, {0, 0, 0, 0}, -1, 0, 0, false},
        {kMouseParent, {215, 0, 60, 60}, -1, 0, 0, false},   {kMouseChild, {0, 0, 60, 60}, 5, 0, 0x20000000, true},
        {kMouseEndOfParent, {0, 0, 0, 0}, -1, 0, 0, false},  {kMouseEndOfParent, {0, 0, 0, 0}, -1, 0, 0, false},
        {kMouseEndOfList, {0, 0, 0, 0}, -1, 0, 0, false},
    };
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE("mouse area " + std::to_string(i + 1));
        EXPECT_EQ(list[i].kind, rows[i].kind);
        EXPECT_EQ(list[i].box.x, rows[i].box.x);
        EXPECT_EQ(list[i].box.y, rows[i].box.y);
        EXPECT_EQ(list[i].box.width, rows[i].box.width);
        EXPECT_EQ(list[i].box.height, rows[i].box.height);
        EXPECT_EQ(list[i].cursor, rows[i].cursor);
        EXPECT_EQ(list[i].helpId, rows[i].helpId);
        EXPECT_EQ(list[i].eventMask, rows[i].eventMask);
        EXPECT_EQ(list[i].eventId, 0u);
        EXPECT_EQ(list[i].handler != nullptr, rows[i].handler);
        EXPECT_EQ(list[i].reserved, 0u);
    }
}

TEST_F(AdiDisplay, ClickAreasCoverTheTestKnobAndTheDhLight) {
    Start();
    // The pixels sit on the edges of the boxes. A box at x 5 with width 65 covers 5 to 69, so 69
    // hits and 70 misses; likewise 274 is the last column of the second box, 215 + 60 - 1.
    const struct {
        int32_t x, y;
        int area;  // 0 none, 1 TEST, 2 DH light
    } pixels[] = {
        {5, 185, 1},  {69, 249, 1}, {4, 185, 0},  {70, 200, 0}, {30, 250, 0},  {215, 0, 2},
        {274, 59, 2}, {214, 30, 0}, {275, 10, 0}, {240, 60, 0}, {138, 121, 0},
    };
    const MouseArea* list = instance().mouse->list();
    for (const auto& pixel : pixels) {
        const MouseNode* node = host.AreaAt(gauge, pixel.x, pixel.y);
        // A hit must return the child's record, at index 2 or 5, and not the parent around it,
        // since the child holds the handler.
        const MouseArea* expected = pixel.area == 1 ? &list[2] : pixel.area == 2 ? &list[5] : nullptr;
        EXPECT_EQ(node == nullptr ? nullptr : node->record, expected) << pixel.x << ", " << pixel.y;
    }
}

}  // namespace

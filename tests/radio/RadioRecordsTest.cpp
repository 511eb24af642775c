// The radio stack's records as the host reads them from the loaded module:
// the descriptor, the seventeen-element chain with its shared lists, the
// mouse-area list record by record, and the bitmaps of both skins.
#include <map>
#include <set>
#include <string>

#include "bitmaps/BitmapManifest.h"
#include "tests/radio/RadioBench.h"

using namespace bitmaps;
using namespace frame;
using namespace host;

namespace radiotest {
namespace {

using ListEntries = std::vector<std::vector<uint32_t>>;

// Each pair is a failure key and its action, in list order, without the closing entry whose key is
// 0. The names are the ones kChain refers to; both NAV heads use the one "NAV" list.
const std::map<std::string, ListEntries> kFailureLists = {
    {"empty", {}},
    {"COMM", {{1, 3}, {9, 0}}},
    {"NAV", {{1, 3}, {16, 0}}},
    {"ADF", {{1, 3}, {5, 0}}},
    {"transponder", {{1, 3}, {17, 0}}},
};

// Each triple is a selection id with its first and last character, both included. In "118.00" the
// range 0 to 2 covers 118 and the range 4 to 5 covers the decimals, while the point at 3 belongs
// to neither. The ADF and the transponder have one range for each digit. NAV1 and NAV2 cover the
// same characters under different ids, so they need separate lists.
const std::map<std::string, ListEntries> kSelectionLists = {
    {"COMM", {{4, 0, 2}, {5, 4, 5}}},
    {"NAV1", {{6, 0, 2}, {7, 4, 5}}},
    {"NAV2", {{8, 0, 2}, {9, 4, 5}}},
    {"ADF", {{19, 1, 1}, {20, 2, 2}, {21, 3, 3}}},
    {"transponder", {{10, 0, 0}, {11, 1, 1}, {12, 2, 2}, {13, 3, 3}}},
};

// The failures field is a key of kFailureLists. The test looks it up with at(), so a name missing
// there throws instead of matching an empty list.
struct ExpectedElement {
    Element element;
    int32_t kind;
    int32_t bitmapId;
    Point position;
    uint32_t imageFlags;
    const char* failures;
};

// The rows stand in chain order, which is also the order of the element numbers. On the panel the
// heads lie in another order, 245 units apart: the left windows of COMM, NAV1, NAV2 and ADF are at
// y 48, 293, 538 and 783. The levers and lamps repeat the same spacing.
const ExpectedElement kChain[kElementCount] = {
    {kBackground, kImageElement, 255, {0, 0}, 0x1, "empty"},
    {kNav1LeftWindow, kTextElement, -1, {44, 293}, 0x4, "NAV"},
    {kNav2LeftWindow, kTextElement, -1, {44, 538}, 0x4, "NAV"},
    {kCommLeftWindow, kTextElement, -1, {44, 48}, 0x4, "COMM"},
    {kAdfLeftWindow, kTextElement, -1, {44, 783}, 0x4, "ADF"},
    {kTransponderWindow, kTextElement, -1, {164, 1029}, 0x4, "transponder"},
    {kNav1RightWindow, kTextElement, -1, {283, 293}, 0x4, "NAV"},
    {kNav2RightWindow, kTextElement, -1, {283, 538}, 0x4, "NAV"},
    {kCommRightWindow, kTextElement, -1, {283, 48}, 0x4, "COMM"},
    {kAdfRightWindow, kTextElement, -1, {283, 783}, 0x4, "ADF"},
    {kAdfLever, kIconElement, 0x1000, {179, 922}, 0x3, "empty"},
    {kNav2Lever, kIconElement, 0x1000, {179, 677}, 0x3, "empty"},
    {kNav1Lever, kIconElement, 0x1000, {179, 432}, 0x3, "empty"},
    {kCommLever, kIconElement, 0x1000, {179, 187}, 0x3, "empty"},
    {kNav1Lamp, kIconElement, 0x1200, {206, 340}, 0x7, "NAV"},
    {kNav2Lamp, kIconElement, 0x1200, {206, 585}, 0x7, "NAV"},
    {kAdfLamp, kIconElement, 0x1200, {206, 830}, 0x7, "ADF"},
};

struct ExpectedWindow {
    Element element;
    Size boxSize;
    uint32_t charCount;
    uint32_t variable;
    const char* selections;  // null: none
};

// Both windows of a head name the same variable, since only the selected side follows it. COMM and
// ADF share one selection list between left and right, while the right NAV windows have none. The
// character count matches the text: six for 118.00, three for an ADF frequency, four for a
// transponder code.
const ExpectedWindow kWindows[] = {
    {kCommLeftWindow, {129, 33}, 6, 23, "COMM"},  {kCommRightWindow, {129, 33}, 6, 23, "COMM"},
    {kNav1LeftWindow, {129, 33}, 6, 24, "NAV1"},  {kNav1RightWindow, {129, 33}, 6, 24, nullptr},
    {kNav2LeftWindow, {129, 33}, 6, 27, "NAV2"},  {kNav2RightWindow, {129, 33}, 6, 27, nullptr},
    {kAdfLeftWindow, {129, 33}, 3, 16, "ADF"},    {kAdfRightWindow, {129, 33}, 3, 16, "ADF"},
    {kTransponderWindow, {129, 56}, 4, 38, "transponder"},
};

struct ExpectedIcon {
    Element element;
    uint32_t variable;
};

// The levers have variable id 0, as their state comes from the selected side and not from a
// simulator variable. Only the lamps name one.
const ExpectedIcon kIcons[] = {
    {kAdfLever, 0}, {kNav2Lever, 0}, {kNav1Lever, 0}, {kCommLever, 0},
    {kNav1Lamp, 26}, {kNav2Lamp, 29}, {kAdfLamp, 21},
};

// Walks the list up to the entry whose key is 0, so the list must be non-null and closed by such
// an entry; the caller asserts the first before calling. The closing entry is neither returned nor
// checked.
ListEntries FailureEntries(const FailureCondition* list) {
    ListEntries entries;
    for (; list->failureKey != 0; ++list) {
        EXPECT_EQ(list->reserved, 0u);
        entries.push_back({list->failureKey, list->action});
    }
    return entries;
}

// Ends at selection id 0, under the same precondition as FailureEntries. A window without a list
// holds a null pointer, which the caller must sort out first.
ListEntries SelectionEntries(const SelectionRange* list) {
    ListEntries entries;
    for (; list->selectionId != 0; ++list) entries.push_back({list->selectionId, list->firstChar, list->lastChar});
    return entries;
}

// Lists named alike are one list; lists named apart are different lists.
template <typename List>
void ExpectSharedAsNamed(const std::map<std::string, std::set<const List*>>& byName) {
    // Two checks work together here. A set of one pointer shows that all elements with that name
    // use the same list, and a failed insert into seen shows that another name has already claimed
    // that address. Comparing contents alone would miss both cases, as two copies of a list read
    // the same.
    std::set<const List*> seen;
    for (const auto& [name, lists] : byName) {
        EXPECT_EQ(lists.size(), 1u) << "the elements naming the " << name << " list do not share it";
        for (const List* list : lists) EXPECT_TRUE(seen.insert(list).second) << name << " list is also another list";
    }
}

using RadioRecords = RadioGaugeTest;

TEST_F(RadioRecords, DescriptorNamesTheGaugeAndItsWidth) {
    const GaugeDescriptor& descriptor = *instance().descriptor;
    EXPECT_STREQ(descriptor.gaugeName, "qv737_Radio");
    EXPECT_EQ(descriptor.version, 610u);
    EXPECT_EQ(descriptor.width, 458u);
    // The descriptor points at the head of the chain only, followed by a null. The other elements
    // are reached through the next-lists of the nodes.
    EXPECT_EQ(descriptor.elementList[0], instance().elements[0]);
    EXPECT_EQ(descriptor.elementList[1], nullptr);
}

TEST_F(RadioRecords, ChainOfSeventeenElementsFieldByField) {
    ASSERT_EQ(instance().elements.size(), static_cast<size_t>(kElementCount));
    std::map<std::string, std::set<const FailureCondition*>> failureLists;
    for (const ExpectedElement& expected : kChain) {
        SCOPED_TRACE("element " + std::to_string(expected.element));
        // The element number serves as the index into the instance's elements, so the size check
        // above must come first. It is an ASSERT because a shorter vector would be read past its
        // end.
        const ElementNode& node = *instance().elements[expected.element];
        EXPECT_EQ(node.kind, expected.kind);
        EXPECT_EQ(node.bitmapId, expected.bitmapId);
        EXPECT_EQ(node.position.x, expected.position.x);
        EXPECT_EQ(node.position.y, expected.position.y);
        EXPECT_EQ(node.imageFlags, expected.imageFlags);
        EXPECT_EQ(node.offset.x, 0);
        EXPECT_EQ(node.offset.y, 0);
        EXPECT_EQ(node.previousPosition.x, 0);
        EXPECT_EQ(node.previousPosition.y, 0);
        EXPECT_EQ(node.gauge, instance().descriptor);
        EXPECT_EQ(node.extraFlags, 0u);
        EXPECT_EQ(node.reserved, 0u);
        FailureCondition* const failures = node.failureList;  // by value: a 4-byte-aligned address field
        ASSERT_NE(failures, nullptr);
        EXPECT_EQ(FailureEntries(failures), kFailureLists.at(expected.failures));
        failureLists[expected.failures].insert(failures);
        // Every element but the last must lead to the one numbered just after it. With seventeen
        // elements, number 16 is the last and has no next-list at all, rather than an empty one.
        if (expected.element + 1 < kElementCount) {
            ASSERT_NE(node.nextElements, nullptr);
            EXPECT_EQ(node.nextElements[0], instance().elements[expected.element + 1]);
            EXPECT_EQ(node.nextElements[1], nullptr) << "every next-list holds one element";
        } else {
            EXPECT_EQ(node.nextElements, nullptr) << "the last element ends the chain";
        }
    }
    // Sharing can be judged only after the loop, once the addresses from all seventeen elements
    // are collected by name.
    ExpectSharedAsNamed(failureLists);
}

TEST_F(RadioRecords, TextWindowsFieldByField) {
    std::map<std::string, std::set<const SelectionRange*>> selectionLists;
    for (const ExpectedWindow& expected : kWindows) {
        SCOPED_TRACE("element " + std::to_string(expected.element));
        const TextElement& window = Window(expected.element);
        EXPECT_EQ(window.boxSize.width, expected.boxSize.width);
        EXPECT_EQ(window.boxSize.height, expected.boxSize.height);
        EXPECT_EQ(window.charCount, expected.charCount);
        // A window has three variable slots and uses the first. Id 0 marks the other two as
        // unused.
        EXPECT_EQ(window.sourceVariables[0].id, expected.variable);
        EXPECT_EQ(window.sourceVariables[1].id, 0u);
        EXPECT_EQ(window.sourceVariables[2].id, 0u);
        EXPECT_NE(window.updateCallback, nullptr);
        EXPECT_EQ(window.backColor, 0x000000u);
        EXPECT_EQ(window.highlightColor, 0xFFFFFFu);
        EXPECT_STREQ(window.fontName, "Arial");
        EXPECT_EQ(window.fontWeight, 400);
        EXPECT_EQ(window.fontCharset, 1);
        EXPECT_EQ(window.textFlags, 0x25u);
        EXPECT_EQ(window.zero, 0u);
        // The two words are joined with OR so that one comparison requires both to be zero.
        EXPECT_EQ(window.zero2[0] | window.zero2[1], 0u);
        // Address fields of the packed records are read by value: on 64-bit
        // builds they lie at 4-byte boundaries.
        SelectionRange* const selections = window.selectionList;
        // The right NAV windows must hold a null pointer. They add nothing to selectionLists, so
        // the sharing check covers only lists that exist.
        if (expected.selections == nullptr) {
            EXPECT_EQ(selections, nullptr);
        } else {
            ASSERT_NE(selections, nullptr);
            EXPECT_EQ(SelectionEntries(selections), kSelectionLists.at(expected.selections));
            selectionLists[expected.selections].insert(selections);
        }
    }
    ExpectSharedAsNamed(selectionLists);
}

// The test runs no frames of its own, so it sees the colour that the records start with. The left
// windows turn green only when a refresh applies the colour of the selected side.
TEST_F(RadioRecords, EveryWindowStartsWhiteUntilTheFirstRefresh) {
    for (const ExpectedWindow& expected : kWindows) {
        EXPECT_EQ(Window(expected.element).foreColor, kWhite) << "element " << expected.element;
    }
}

TEST_F(RadioRecords, IconsFieldByField) {
    for (const ExpectedIcon& expected : kIcons) {
        SCOPED_TRACE("element " + std::to_string(expected.element));
        // The instance holds its elements as nodes, and the cast is valid only for those that
        // really are icons. kIcons must therefore name only elements whose kind in kChain is
        // kIconElement.
        const auto& icon = *reinterpret_cast<const IconElement*>(instance().elements[expected.element]);
        EXPECT_EQ(icon.sourceVariable.id, expected.variable);
        EXPECT_NE(icon.updateCallback, nullptr);
        // The scale is copied out first because EXPECT_EQ takes its arguments by reference, and a
        // double inside a packed record may not be aligned for that.
        const double scale = icon.scale;
        EXPECT_EQ(scale, 1.0);
        // Two icons match the two states the callbacks return, 0 and 1.
        EXPECT_EQ(icon.iconCount, 2u);
        EXPECT_EQ(icon.zero[0] | icon.zero[1] | icon.zero2, 0u);
    }
}

// The groups of the mouse-area list, in list order.
enum class Control { kKnob, kTransferSwitch, kTransponderKnob, kPushButton };
// One group is a parent record with the box and help id, its children as the control kind
// dictates, and an end record. The fields a kind does not use hold filler: eventId is 0 outside
// the transponder knobs.
struct ExpectedGroup {
    const char* name;
    MouseBox box;
    uint32_t helpId;
    Control control;
    Head head;         // whose knob pattern; the transponder knobs belong to no head
    uint32_t eventId;  // transponder knobs
};

// The order matters, because the test reads the module's list in step with these rows; a row out
// of place makes the rows after it fail too. Boxes of transfer switches and push buttons start
// where kChain places the lever or lamp they work on, such as 179, 432 for NAV1. When an element
// moves, both tables need the change.
const ExpectedGroup kGroups[] = {
    {"NAV1 LEFT knob", {61, 351, 100, 100}, 42018, Control::kKnob, kNav1, 0},
    {"NAV1 RIGHT knob", {298, 351, 100, 100}, 42018, Control::kKnob, kNav1, 0},
    {"NAV2 LEFT knob", {61, 594, 100, 100}, 42019, Control::kKnob, kNav2, 0},
    {"NAV2 RIGHT knob", {298, 594, 100, 100}, 42019, Control::kKnob, kNav2, 0},
    {"COMM LEFT knob", {61, 107, 100, 100}, 42017, Control::kKnob, kComm, 0},
    {"COMM RIGHT knob", {298, 107, 100, 100}, 42017, Control::kKnob, kComm, 0},
    {"NAV1 transfer switch", {179, 432, 100, 21}, 42018, Control::kTransferSwitch, kNav1, 0},
    {"NAV2 transfer switch", {179, 677, 100, 21}, 42019, Control::kTransferSwitch, kNav2, 0},
    {"ADF transfer switch", {179, 922, 100, 21}, 42020, Control::kTransferSwitch, kAdf, 0},
    {"COMM transfer switch", {179, 187, 100, 21}, 42017, Control::kTransferSwitch, kComm, 0},
    {"transponder knob 1", {53, 1112, 75, 75}, 42021, Control::kTransponderKnob, kComm, 0x10073},
    {"transponder knob 2", {143, 1112, 75, 75}, 42021, Control::kTransponderKnob, kComm, 0x10074},
    {"transponder knob 3", {235, 1112, 75, 75}, 42021, Control::kTransponderKnob, kComm, 0x10075},
    {"transponder knob 4", {325, 1112, 75, 75}, 42021, Control::kTransponderKnob, kComm, 0x10076},
    {"ADF LEFT knob", {35, 841, 150, 100}, 42020, Control::kKnob, kAdf, 0},
    {"ADF RIGHT knob", {273, 841, 150, 100}, 42020, Control::kKnob, kAdf, 0},
    {"ADF push button", {206, 830, 44, 45}, 42020, Control::kPushButton, kAdf, 0},
    {"NAV1 push button", {206, 340, 44, 45}, 42018, Control::kPushButton, kNav1, 0},
    {"NAV2 push button", {206, 585, 44, 45}, 42019, Control::kPushButton, kNav2, 0},
};

void ExpectBox(const MouseBox& actual, const MouseBox& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

// The handler is checked only for being present, as its address depends on the loaded module.
// Whether handlers differ from each other is left to the caller, which collects them in a set.
void ExpectRecord(const MouseArea& area, uint32_t kind, const MouseBox& box, int32_t cursor, uint32_t helpId,
                  uint32_t eventMask, uint32_t eventId, bool hasHandler) {
    EXPECT_EQ(area.kind, kind);
    ExpectBox(area.box, box);
    EXPECT_EQ(area.cursor, cursor);
    EXPECT_EQ(area.helpId, helpId);
    EXPECT_EQ(area.eventMask, eventMask);
    EXPECT_EQ(area.eventId, eventId);
    EXPECT_EQ(area.handler != nullptr, hasHandler);
    EXPECT_EQ(area.reserved, 0u);
}

TEST_F(RadioRecords, MouseListRecordByRecord) {
    ASSERT_TRUE(instance().mouse.has_value());
    const MouseArea* area = instance().mouse->list();
    const MouseBox none = {0, 0, 0, 0};
    std::set<MouseHandler> handlers;
    size_t records = 0;
    // Returns the current record and steps past it, so it must be called exactly once for each
    // record. A child whose handler is also needed is therefore kept in a reference instead of
    // being fetched twice. There is no bounds check: the number of calls follows from kGroups
    // alone.
    auto next = [&]() -> const MouseArea& {
        ++records;
        return *area++;
    };

    // The outermost parent encloses all the groups and has neither a box nor a help id of its own.
    // Its end record comes after the last group, just before the end of the list.
    ExpectRecord(next(), kMouseParent, none, -1, 0, 0, 0, false);
    for (const ExpectedGroup& group : kGroups) {
        SCOPED_TRACE(group.name);
        ExpectRecord(next(), kMouseParent, group.box, -1, group.helpId, 0, 0, false);
        // Child boxes are relative to their parent, so a child that covers the whole group starts
        // at 0, 0 and repeats the group's size. For the NAV1 transfer switch that is 0, 0, 100,
        // 21.
        const MouseBox cover = {0, 0, group.box.width, group.box.height};
        switch (group.control) {
            case Control::kKnob:
                // The children come from the pattern of the head, so the left and right knobs of
                // one head are held to the same boxes and cursors. They must still have different
                // handlers, which the count at the end shows.
                for (const KnobChild& child : KnobChildren(group.head)) {
                    const MouseArea& record = next();
                    ExpectRecord(record, kMouseChild, child.box, child.cursor, 0, 0x20200000, 0, true);
                    handlers.insert(MouseHandler{record.handler});  // a copy: the field is 4-byte aligned
                }
                break;
            case Control::kTransferSwitch:
            case Control::kPushButton: {
                const MouseArea& record = next();
                ExpectRecord(record, kMouseChild, cover, 5, 0, 0x20000000, 0, true);
                handlers.insert(MouseHandler{record.handler});  // a copy: the field is 4-byte aligned
                break;
            }
            case Control::kTransponderKnob:
                // A transponder knob works the other way round from the other controls: its child
                // carries an event id and no handler. That is why nothing is added to the set
                // here.
                ExpectRecord(next(), kMouseChild, cover, 1, 0, 0x20000000, group.eventId, false);
                break;
        }
        ExpectRecord(next(), kMouseEndOfParent, none, -1, 0, 0, 0, false);
    }
    ExpectRecord(next(), kMouseEndOfParent, none, -1, 0, 0, 0, false);
    ExpectRecord(next(), kMouseEndOfList, none, -1, 0, 0, 0, false);
    // The 19 groups take a parent and an end record each, 38 in all. With 36 tuning children, 4
    // transfer switches, 3 push buttons, 4 transponder children, the outer parent and its end, and
    // the end of the list, that makes 38 + 36 + 4 + 3 + 4 + 2 + 1 = 88.
    EXPECT_EQ(records, 88u);
    EXPECT_EQ(handlers.size(), 36u + 4u + 3u) << "every tuning, transfer and push-button child has a handler of its own";
}

// Uses a host of its own instead of the radio fixture, because the test needs two modules loaded
// side by side.
class RadioSkins : public ::testing::Test {
protected:
    void Install(const std::string& skin) {
        // The results are asserted before they are used, since the id is read from loaded only
        // when the load succeeded. An ASSERT leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        Result<GaugeId> loaded = host.Load(ModulePath(skin));
        ASSERT_TRUE(loaded.ok()) << loaded.message();
        Status installed = host.Install(*loaded);
        ASSERT_TRUE(installed.ok()) << installed.message();
    }
    PanelHost host;
};

TEST_F(RadioSkins, DifferInTheBackgroundAlone) {
    ASSERT_NO_FATAL_FAILURE(Install("tan"));
    ASSERT_NO_FATAL_FAILURE(Install("grey"));
    // The index follows the order of installation, so tan must be installed before grey for these
    // names to be right.
    const GaugeInstance& tan = host.gauge(0);
    const GaugeInstance& grey = host.gauge(1);
    EXPECT_STREQ(tan.descriptor->gaugeName, grey.descriptor->gaugeName);
    EXPECT_EQ(tan.descriptor->width, grey.descriptor->width);

    Result<BitmapManifest> manifest = ReadBitmapManifest(RADIO_BITMAP_MANIFEST);
    ASSERT_TRUE(manifest.ok()) << manifest.message();
    for (const ManifestBitmap& bitmap : manifest->bitmaps) {
        SCOPED_TRACE(BitmapIdText(bitmap.id));
        const IndexedBitmap* inTan = tan.Bitmap(bitmap.id);
        const IndexedBitmap* inGrey = grey.Bitmap(bitmap.id);
        ASSERT_NE(inTan, nullptr);
        ASSERT_NE(inGrey, nullptr);
        EXPECT_EQ(inTan->width, bitmap.size.width);
        EXPECT_EQ(inTan->height, bitmap.size.height);
        EXPECT_EQ(inGrey->width, bitmap.size.width);
        EXPECT_EQ(inGrey->height, bitmap.size.height);
        EXPECT_EQ(inTan->paletteEntries, 256u);
        const bool same = inTan->pixels == inGrey->pixels && inTan->palette == inGrey->palette;
        // The comparison works in both directions: a shared bitmap must match in pixels and
        // palette, and a bitmap marked perSkin must differ in at least one of them. Two skins
        // built with the same background would fail here.
        EXPECT_EQ(same, !bitmap.perSkin) << "only the background differs between the skins";
    }
    // The loop shows that each bitmap of the manifest is present in both modules. As long as the
    // manifest's ids are distinct, equal counts then rule out extra bitmaps that the manifest does
    // not list.
    EXPECT_EQ(tan.bitmaps.size(), manifest->bitmaps.size());
    EXPECT_EQ(grey.bitmaps.size(), manifest->bitmaps.size());
}

}  // namespace
}  // namespace radiotest

// Mouse lists read into trees, hit-testing at gauge pixels, and clicks
// dispatched into the test gauge's handlers and events.
#include <gtest/gtest.h>

#include "host/MouseTree.h"
#include "host/PanelHost.h"
#include "tests/TestModules.h"
#include "tests/testgauge/TestGaugeIds.h"

using namespace frame;
using namespace host;

namespace {

// Only its address is used, to fill the records. The tests that read these lists do not click, so
// the result doesn't matter.
uint32_t GAUGE_CALL Handler(uint32_t, uint32_t) { return 1; }

TEST(MouseTree, ChildBoxesAreRelativeToTheirParent) {
    // Boxes are x, y, width and height. The outer group has no size, yet the boxes inside it are
    // still hit, so a group's box shifts its children without clipping them. Each group needs its
    // own end record before the list's end record.
    const MouseArea list[] = {
        MouseParent({0, 0, 0, 0}),
        MouseParent({61, 351, 100, 100}),
        MouseChild({0, 0, 50, 50}, kCursorUp, kMouseLeftClick, &Handler),
        MouseChild({0, 50, 50, 50}, kCursorDown, kMouseLeftClick, &Handler),
        MouseChild({50, 0, 50, 50}, kCursorUp, kMouseLeftClick, &Handler),
        MouseChild({50, 50, 50, 50}, kCursorDown, kMouseLeftClick, &Handler),
        MouseEndOfParent(),
        MouseEndOfParent(),
        MouseEndOfList(),
    };
    Result<MouseTree> tree = MouseTree::Read(list);
    ASSERT_TRUE(tree.ok()) << tree.message();

    struct Probe {
        int32_t x, y;
        // Compared by address: a node's record points into the list that was read, so the list
        // must outlive the tree.
        const MouseArea* expected;
    };
    // The lower left child (0, 50, 50, 50) covers gauge pixels x 61 to 110, y 401 to 450.
    const Probe probes[] = {
        {61, 401, &list[3]},  {110, 450, &list[3]}, {110, 401, &list[3]}, {61, 450, &list[3]},
        {61, 400, &list[2]},  {111, 401, &list[5]}, {111, 351, &list[4]}, {160, 450, &list[5]},
        {60, 401, nullptr},   {161, 401, nullptr},  {61, 451, nullptr},   {0, 0, nullptr},
    };
    // Right and bottom edges are exclusive. The box from 61 with a width of 50 ends at 110, so x
    // 111 belongs to the next child, and x 161 is outside them all.
    for (const Probe& probe : probes) {
        const MouseNode* node = tree->HitTest(probe.x, probe.y);
        EXPECT_EQ(node != nullptr ? node->record : nullptr, probe.expected) << probe.x << ", " << probe.y;
    }
}

TEST(MouseTree, RefusesUnbalancedAndEndlessLists) {
    struct Case {
        const char* name;
        std::vector<MouseArea> list;
        const char* fault;
    };
    // Each list has one fault, matched by a part of its message. The unknown kind has no end
    // record after it, so the reader must refuse the record before moving on to the next.
    const Case cases[] = {
        {"end of parent closing nothing", {MouseEndOfParent(), MouseEndOfList()}, "closes no group"},
        {"group left open", {MouseParent({0, 0, 0, 0}), MouseEndOfList()}, "still open"},
        {"child outside a group",
         {MouseChild({0, 0, 1, 1}, kCursorHand, kMouseLeftClick, &Handler), MouseEndOfList()},
         "outside any group"},
        {"unknown kind", {MouseArea{9, {0, 0, 0, 0}, -1, 0, 0, 0, nullptr, 0}}, "unknown kind 9"},
        {"negative box", {MouseParent({0, 0, -5, 5}), MouseEndOfParent(), MouseEndOfList()}, "negative size"},
        {"no end record", std::vector<MouseArea>(kMaxMouseRecords, MouseEndOfParent()), "closes no group"},
    };
    for (const Case& c : cases) {
        Result<MouseTree> tree = MouseTree::Read(c.list.data());
        ASSERT_FALSE(tree.ok()) << c.name;
        EXPECT_NE(tree.message().find(c.fault), std::string::npos) << c.name << ": " << tree.message();
    }
    // Groups that only open break no other rule, so the reader runs until its record limit. The
    // array is exactly that long, so the reader must stop there and not look one record further.
    std::vector<MouseArea> parents(kMaxMouseRecords, MouseParent({0, 0, 0, 0}));
    Result<MouseTree> endless = MouseTree::Read(parents.data());
    ASSERT_FALSE(endless.ok());
    EXPECT_NE(endless.message().find("no end record"), std::string::npos) << endless.message();
}

TEST(MouseClicks, ReachTheQuadrantHandlersAndAreaEvents) {
    PanelHost host;
    Result<GaugeId> gauge = host.Load(TestModulePath("none"));
    ASSERT_TRUE(gauge.ok()) << gauge.message();
    ASSERT_TRUE(host.Start(*gauge).ok());

    // The same number is expected twice, as the handler's result and as the parameter of the event
    // it triggers.
    struct Click {
        int32_t x, y;
        uint32_t quadrant;  // handler result, 0 for none
    };
    // Quadrants count down the left column and then down the right: 1 and 2 on the left, 3 and 4
    // on the right. The last two clicks fall just outside the 100 by 100 area and must reach no
    // handler.
    const Click clicks[] = {{61, 351, 1}, {61, 401, 2}, {111, 351, 3}, {160, 450, 4}, {60, 351, 0}, {161, 451, 0}};
    for (const Click& click : clicks) {
        // Cleared for each click, so that the size check below counts the events of this click
        // alone.
        host.ClearEvents();
        ClickResult result = host.Click(*gauge, click.x, click.y);
        EXPECT_EQ(result.calledHandler, click.quadrant != 0) << click.x << ", " << click.y;
        if (click.quadrant == 0) continue;
        EXPECT_EQ(result.handlerResult, click.quadrant);
        ASSERT_EQ(host.events().size(), 1u);
        EXPECT_EQ(host.events()[0].id, testgauge::kQuadrantEvent);
        EXPECT_EQ(host.events()[0].parameter, click.quadrant);
    }

    host.ClearEvents();
    // This area triggers its event itself instead of through a handler, and the event's parameter
    // is 0.
    ClickResult knob = host.Click(*gauge, 25, 115);
    EXPECT_TRUE(knob.triggeredEvent);
    ASSERT_EQ(host.events().size(), 1u);
    EXPECT_EQ(host.events()[0].id, testgauge::kKnobEvent);
    EXPECT_EQ(host.events()[0].parameter, 0u);

    // An action outside the area's event mask does nothing.
    host.ClearEvents();
    // The same point as the hit above, so only the action can be the reason for the miss. No event
    // may be left behind either.
    EXPECT_FALSE(host.Click(*gauge, 25, 115, 0x80000000u).hit);
    EXPECT_TRUE(host.events().empty());
}

}  // namespace

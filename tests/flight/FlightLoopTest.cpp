// The flight loop's restart, on a cockpit that counts what it is asked to
// do: gauges that have not run a frame are left alone, since a module with
// start-up side effects (a sound, an event, a shared block written) would
// show a second start; gauges that have flown are killed and started anew.
// And the scenario clicks it cannot make, each told to its watcher.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "flight/FlightLoop.h"
#include "flight/FrameClock.h"

using namespace flight;

namespace {

// A panel of no gauges whose loads, starts and kills are counted.
class CountingCockpit : public Cockpit {
public:
    Status LoadGauges() override {
        ++loads;
        host_.emplace();
        return Ok();
    }
    host::PanelHost& host() override { return *host_; }
    size_t gaugeCount() const override { return 0; }
    host::GaugeId gaugeId(size_t gauge) const override { return gauge; }
    Status StartGauges() override {
        ++starts;
        return Ok();
    }
    Status KillGauges() override {
        ++kills;
        return Ok();
    }

    int loads = 0;
    int starts = 0;
    int kills = 0;

private:
    std::optional<host::PanelHost> host_;
};

// Level flight; the scenario clicks [0, due) fall due at the first frame.
class StillAir : public AircraftSource {
public:
    explicit StillAir(size_t due = 0) : due_(due) {}
    std::pair<size_t, size_t> DueClicks() override { return {0, std::exchange(due_, 0)}; }
    Result<std::optional<uint32_t>> Fly(host::VariableStore&) override { return std::optional<uint32_t>(); }

private:
    size_t due_;
};

// Keeps the scenario clicks the loop dropped.
class DropWatcher : public FlightWatcher {
public:
    void ClickDropped(size_t click) override { dropped.push_back(click); }
    std::vector<size_t> dropped;
};

struct RestartRow {
    const char* name;
    int framesBeforeRestart;
    int loads;
    int starts;
    int kills;
};

TEST(FlightLoop, RestartLeavesGaugesThatHaveNotFlownAlone) {
    const RestartRow rows[] = {
        {"before the first frame", 0, 1, 1, 0},
        {"after one frame", 1, 2, 2, 1},
        {"after three frames", 3, 2, 2, 1},
    };
    for (const RestartRow& row : rows) {
        CountingCockpit cockpit;
        DropWatcher watcher;
        StillAir aircraft;
        {
            FlightLoop loop(cockpit, watcher, kDefaultFrameRate);
            ASSERT_TRUE(loop.Start()) << row.name;
            for (int frame = 0; frame < row.framesBeforeRestart; ++frame) ASSERT_TRUE(loop.Step(aircraft)) << row.name;
            ASSERT_TRUE(loop.Restart()) << row.name;
            EXPECT_TRUE(loop.fresh()) << row.name;
            EXPECT_EQ(cockpit.loads, row.loads) << row.name;
            EXPECT_EQ(cockpit.starts, row.starts) << row.name;
            EXPECT_EQ(cockpit.kills, row.kills) << row.name;
        }
        EXPECT_EQ(cockpit.kills, row.kills + 1) << row.name << ": the loop kills what runs as it ends";
    }
}

// A click aimed at a gauge the cockpit no longer has, and one due past the
// clicks aimed, are each told dropped; a click this panel cannot take (no
// target) was told at aiming and is skipped.
TEST(FlightLoop, AClickWithNoGaugeLeftIsToldDropped) {
    CountingCockpit cockpit;
    DropWatcher watcher;
    StillAir aircraft(3);
    FlightLoop loop(cockpit, watcher, kDefaultFrameRate);
    ASSERT_TRUE(loop.Start());
    const frame::Point pixel{1, 1};
    loop.AimClicks({ClickTarget{0, pixel, pixel}, std::nullopt});
    ASSERT_TRUE(loop.Step(aircraft));
    EXPECT_EQ(watcher.dropped, (std::vector<size_t>{0, 2}));
}

}  // namespace

/*
 * Flies a cockpit's gauges one frame at a time. Start loads the gauges, hooks the host's events to
 * the watcher and starts the gauges; it has to come before the first Step. Step asks the aircraft
 * source for the clicks due, delivers them, flies the aircraft, runs the gauges and only then
 * moves frame_ on. ScenarioFlight keeps a frame count of its own, which Fly advances, so DueClicks
 * has to be asked before Fly in each frame.
 */
#include "flight/FlightLoop.h"

#include "flight/FrameClock.h"
#include "frame/MouseArea.h"
#include "host/SimulatorStart.h"
#include "platform/posix/PlatformControl.h"

namespace flight {

namespace {

// Rounds a panel's first frame may take; the gauges here plot every third.
// A gauge that never plots is shown as it stands.
constexpr int kMostRoundsToFirstPlot = 10;

}  // namespace

std::pair<size_t, size_t> ScenarioFlight::DueClicks() {
    // nextClick_ only moves forward, which relies on the clicks being in time order and hands each
    // one out once. At 18 frames a second a click at 1.01 seconds waits for frame 19 (1.056),
    // since frame 18 stands at 1.0.
    const size_t first = nextClick_;
    const double now = seconds();
    while (nextClick_ < scenario_.clicks.size() && scenario_.clicks[nextClick_].timeSeconds <= now) ++nextClick_;
    return {first, nextClick_};
}

Result<std::optional<uint32_t>> ScenarioFlight::Fly(host::VariableStore& variables) {
    // With -1 before frame 0, a span open at its start, as SettingChangedIn takes it, still holds
    // a keyframe at 0 seconds.
    const double previous = frame_ == 0 ? -1.0 : FrameSeconds(frame_ - 1, frameRate_);
    Result<std::optional<uint32_t>> flown = aircraft_.Fly(variables, previous, seconds());
    ++frame_;
    return flown;
}

double ScenarioFlight::seconds() const { return FrameSeconds(frame_, frameRate_); }

double FlightLoop::clockSeconds() const { return FrameSeconds(frame_, frameRate_); }

Status FlightLoop::Start() {
    // The sounds the gauges start as they start stand at the flight's time.
    platform::SetAudioClock(clockSeconds());
    if (Status loaded = cockpit_.LoadGauges(); !loaded) return loaded;
    host::PanelHost& host = cockpit_.host();
    host::StartAsTheSimulator(host, host::EventWatch{[this](uint32_t id, uint32_t parameter) { watcher_.EventSent(id, parameter); },
                                                   [this](uint32_t id, uint32_t parameter) {
                                                       watcher_.EventAnswered(id, parameter);
                                                   }});
    // Set before the gauges start, so that after a fault part way Kill still reaches those already
    // started.
    running_ = true;
    fresh_ = true;
    return cockpit_.StartGauges();
}

Status FlightLoop::Restart() {
    if (fresh_) return Ok();
    // A failed kill does not keep the new start from being tried. frame_ is left alone, so the
    // clock runs on across a restart.
    const Status killed = Kill();
    const Status started = Start();
    return !killed ? killed : started;
}

Status FlightLoop::Step(AircraftSource& aircraft) {
    platform::SetAudioClock(clockSeconds());
    const auto [first, end] = aircraft.DueClicks();
    for (size_t i = first; i < end; ++i) {
        if (i >= targets_.size() || (targets_[i] && targets_[i]->gauge >= cockpit_.gaugeCount())) {
            watcher_.ClickDropped(i);
        } else if (targets_[i]) {
            Click(*targets_[i], frame::kMouseLeftClick);
        }
    }
    Result<std::optional<uint32_t>> published = aircraft.Fly(cockpit_.host().variables());
    if (!published) return published.error();
    if (*published) watcher_.DecisionHeightPublished(**published);
    if (Status ran = RunGauges(); !ran) return ran;
    ++frame_;
    return Ok();
}

Status FlightLoop::RunGauges() {
    host::PanelHost& host = cockpit_.host();
    const size_t gauges = cockpit_.gaugeCount();
    const auto everyGaugePlotted = [&] {
        for (size_t i = 0; i < gauges; ++i) {
            if (host.gauge(cockpit_.gaugeId(i)).plots == 0) return false;
        }
        return true;
    };
    // Rounds of a first frame do not move the clock. If the slowest gauge first plots in its third
    // round, the loop ends after three of the ten.
    const int rounds = fresh_ ? kMostRoundsToFirstPlot : 1;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < gauges; ++i) {
            if (Status ran = host.Frame(cockpit_.gaugeId(i)); !ran) return ran;
            watcher_.GaugeRan(i);
        }
        if (fresh_ && everyGaugePlotted()) break;
    }
    fresh_ = false;
    return Ok();
}

host::ClickResult FlightLoop::Click(const ClickTarget& target, uint32_t action) {
    // A click between frames (the mouse's) belongs to the frame flown next.
    platform::SetAudioClock(clockSeconds());
    watcher_.Clicking(target, action);
    const host::ClickResult result =
        cockpit_.host().Click(cockpit_.gaugeId(target.gauge), target.pixel.x, target.pixel.y, action);
    watcher_.Clicked(target, result);
    return result;
}

Status FlightLoop::Kill() {
    if (!running_) return Ok();
    // Cleared before the kill, so a second call, such as the destructor's, does nothing even if
    // this one fails.
    running_ = false;
    return cockpit_.KillGauges();
}

}  // namespace flight

/*
 * Takes one gauge module through a single life and reads the options that ask for it. LiveOnce
 * builds a ModuleLife, which hands itself to its own FlightLoop as both cockpit and watcher; Live
 * drives that loop, and loading, starting and killing are done in the overrides. These share host_
 * and the gauge_ id that LoadGauges sets, so loading has to come first. The first step that fails
 * ends the life with its error.
 */
#include "gaugehost/ModuleLife.h"

#include "flight/FlightLoop.h"
#include "flight/FrameClock.h"
#include "flight/text/OptionValues.h"
#include "frame/MouseArea.h"
#include "host/PanelHost.h"

namespace gaugehost {

namespace {

constexpr flight::NumberRange kCounts{0, 1e9, false, true};

// The aircraft at the simulator's start state: nothing moves, and no
// scenario makes a click due.
class StandingAircraft : public flight::AircraftSource {
public:
    std::pair<size_t, size_t> DueClicks() override { return {0, 0}; }
    Result<std::optional<uint32_t>> Fly(host::VariableStore&) override { return std::optional<uint32_t>(); }
};

// The one module as the loop's cockpit.
class ModuleLife : private flight::Cockpit, private flight::FlightWatcher {
public:
    explicit ModuleLife(std::string module) : module_(std::move(module)) {}

    Result<Life> Live(uint64_t frames);

private:
    Status LoadGauges() override;
    host::PanelHost& host() override { return host_; }
    size_t gaugeCount() const override { return 1; }
    host::GaugeId gaugeId(size_t) const override { return gauge_; }
    Status StartGauges() override;
    Status KillGauges() override;
    // The standing aircraft makes no scenario click due.
    void ClickDropped(size_t) override {}

    const std::string module_;
    host::PanelHost host_;
    host::GaugeId gauge_ = 0;
    bool running_ = false;
    // Declared last: it kills the gauge while the host still stands.
    flight::FlightLoop loop_{*this, *this, flight::kDefaultFrameRate};
};

Status ModuleLife::LoadGauges() {
    Result<host::GaugeId> loaded = host_.Load(module_);
    if (!loaded) return loaded.error();
    gauge_ = *loaded;
    return Ok();
}

Status ModuleLife::StartGauges() {
    // Set before the host's Start, so that a gauge whose start fails is still killed.
    running_ = true;
    return host_.Start(gauge_);
}

Status ModuleLife::KillGauges() {
    // Makes a repeated kill harmless: the loop may ask again after Live has killed and unloaded
    // the gauge, and must not reach the host then.
    if (!running_) return Ok();
    running_ = false;
    return host_.Kill(gauge_);
}

Result<Life> ModuleLife::Live(uint64_t frames) {
    if (Status started = loop_.Start(); !started) return started.error();
    StandingAircraft standing;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        if (Status stepped = loop_.Step(standing); !stepped) return stepped.error();
    }
    const host::GaugeInstance& gauge = host_.gauge(gauge_);
    if (gauge.mouse) {
        for (const host::MouseNode& node : gauge.mouse->nodes()) {
            // A box at x 10 with width 20 is clicked at x 20. Gauge index 0 is the only one, as
            // gaugeCount() is 1.
            const frame::Point middle{node.gaugeBox.x + node.gaugeBox.width / 2, node.gaugeBox.y + node.gaugeBox.height / 2};
            loop_.Click(flight::ClickTarget{0, middle, middle}, frame::kMouseLeftClick);
        }
    }
    if (Status generated = host_.Generate(gauge_, 0); !generated) return generated.error();
    // The name is copied into the Life before the unload; the event count stays 0 until the kill
    // is done.
    Life life{gauge.descriptor->gaugeName, gauge.elements.size(), gauge.plots, 0};
    if (Status killed = loop_.Kill(); !killed) return killed.error();
    // Counted after the kill, so events triggered while dying are included.
    life.events = host_.events().size();
    host_.Unload(gauge_);
    return life;
}

}  // namespace

Result<LifeOptions> ReadLifeOptions(bool cycle, const std::vector<std::string>& arguments) {
    LifeOptions options;
    // For "a b --frames 10" this ends at 2: two modules, and the rest goes to the option reader.
    size_t first = 0;
    while (first < arguments.size() && arguments[first].rfind("-", 0) != 0) options.modules.push_back(arguments[first++]);
    std::vector<flight::ValueOption> values{flight::NumberOption("--frames", kCounts, options.frames)};
    if (cycle) {
        values.push_back(flight::NumberOption("--times", kCounts, options.times));
        values.push_back(flight::NumberOption("--memory-slack-kib", kCounts, options.memorySlackKiB));
    }
    const std::vector<std::string> rest(arguments.begin() + static_cast<std::ptrdiff_t>(first), arguments.end());
    if (Status read = flight::ReadArguments(rest, {}, values, options.help); !read) return read.error();
    // Leaves before the module checks, so help needs no module.
    if (options.help) return options;
    const char* command = cycle ? "cycle" : "check";
    if (options.modules.empty()) return Error{std::string(command) + " takes a module"};
    if (!cycle && options.modules.size() > 1) return Error{"check takes one module; cycle takes several"};
    return options;
}

// Each call has a fresh host, gone again on return.
Result<Life> LiveOnce(const std::string& module, uint64_t frames) { return ModuleLife(module).Live(frames); }

}  // namespace gaugehost

#include "gaugehost/Trace.h"

#include <array>
#include <filesystem>

#include "base/HexText.h"
#include "flight/ClickPlan.h"
#include "flight/FlightLoop.h"
#include "flight/StandardPanel.h"
#include "flight/text/EchoedText.h"
#include "flight/text/NumberText.h"
#include "flight/text/OptionValues.h"
#include "frame/HostIds.h"
#include "frame/HostRadios.h"
#include "gaugehost/TracePlatform.h"
#include "host/Bitmap.h"
#include "host/DecimalText.h"
#include "host/ElementChain.h"
#include "host/PanelHost.h"
#include "host/SoundCatalogue.h"
#include "platform/posix/PlatformControl.h"

namespace gaugehost {

using namespace frame;
using flight::ClickTarget;
using flight::QuotedText;
using flight::Scenario;
using flight::ScenarioClick;

namespace {

// The variables the gauges' events set, watched for what each event wrote.
constexpr auto kEventVariables = RadioEventVariables();

std::string VariableText(const host::VariableStore& variables, uint32_t id) {
    return variables.IsInt(id) ? Hex(static_cast<uint32_t>(variables.Int(id))) : host::DecimalText(variables.Number(id));
}

// Everything the host draws an element from, in one line.
std::string DescribeElement(const host::GaugeInstance& gauge, size_t index) {
    using host::DecimalText;
    const ElementNode& element = *gauge.elements[index];
    const host::ElementState& state = gauge.states[index];
    std::string text = host::ElementKindName(element.kind);
    if (element.kind == kIconElement) {
        text += " " + host::BitmapIdText(IconStateBitmap(element.bitmapId, state.iconState));
    } else if (element.kind != kTextElement) {
        text += " " + host::BitmapIdText(element.bitmapId);
    }
    text += " at " + std::to_string(element.position.x) + "," + std::to_string(element.position.y);
    text += " flags " + Hex(element.imageFlags);
    switch (element.kind) {
        case kNeedleElement: text += " value " + DecimalText(state.values[0]); break;
        case kTextElement: {
            const auto& window = reinterpret_cast<const TextElement&>(element);
            text += " colour " + Hex(window.foreColor) + " text " + QuotedText(gauge.Text(index));
            break;
        }
        case kSlideElement: text += " x " + DecimalText(state.values[0]) + " y " + DecimalText(state.values[1]); break;
        case kSpriteElement:
            text += " x " + DecimalText(state.values[0]) + " y " + DecimalText(state.values[1]) + " angle " +
                    DecimalText(state.values[2]);
            break;
        default: break;
    }
    return text;
}

// The scenario's clicks that reach the traced gauge, aimed as `gaugebench
// run` aims them on its standard panel.
struct AimedClicks {
    Scenario scenario;  // the one flown: the same, or without the clicks that have nowhere to go
    flight::PlacedClicks placed;  // on the panel, every gauge's, for the check of their times
    std::vector<std::optional<ClickTarget>> targets;  // this gauge's, in the scenario's order
    std::string note;  // the clicks that cannot be aimed, and why; empty: none
};

Result<AimedClicks> AimClicks(const Scenario& scenario, const std::string& label, Size size) {
    std::vector<flight::MappedGauge> panel = flight::StandardPanelMap();
    const std::optional<size_t> mine = flight::GaugeNamed(panel, label);
    if (!mine) {
        // Off the standard panel: a click named by the gauge's label reaches
        // its own pixel, and a panel pixel has nowhere to go.
        AimedClicks aimed{scenario, {}, {}, ""};
        aimed.scenario.clicks.clear();
        std::vector<int> panelPixels;
        for (const ScenarioClick& click : scenario.clicks) {
            if (click.gauge.empty()) panelPixels.push_back(click.line);
            if (click.gauge != label) continue;
            aimed.scenario.clicks.push_back(click);
            const Point pixel{click.x, click.y};
            aimed.targets.push_back(ClickTarget{0, pixel, pixel});
        }
        aimed.placed.targets = aimed.targets;
        if (!panelPixels.empty()) {
            aimed.note = "clicks at panel pixels not made (" + flight::LinesText(panelPixels) +
                         "): the standard panel has no place for " + QuotedText(label) +
                         "; --gauge radio or --gauge adi gives it one";
        }
        return aimed;
    }
    // A replacement module stands at its gauge's place at its own size, as
    // the bench's --radio and --adi put it.
    flight::MappedGauge& gauge = panel[*mine];
    gauge.size = size;
    gauge.drawn = PixelRect{gauge.drawn.x, gauge.drawn.y, size.width, size.height};
    gauge.covered = gauge.drawn;
    Result<flight::PlacedClicks> placed = flight::PlaceClicks(scenario, panel);
    if (!placed) return placed.error();
    AimedClicks aimed{scenario, *placed, {}, placed->skipped};
    for (const std::optional<ClickTarget>& target : placed->targets) {
        // Another gauge's click is that gauge's, not the trace's.
        if (!target || target->gauge != *mine) {
            aimed.targets.emplace_back();
            continue;
        }
        aimed.targets.push_back(ClickTarget{0, target->pixel, target->panelPixel});
    }
    return aimed;
}

// One flight of one module, gathering each line's items as the host sees them.
class Flight : private flight::Cockpit, private flight::FlightWatcher {
public:
    Flight(const TraceOptions& options, std::optional<int> x87Bits, std::FILE* out)
        : options_(options), x87Bits_(x87Bits), out_(out) {}

    Status Fly(const Scenario& scenario);

private:
    // The cockpit: this one module.
    Status LoadGauges() override;
    host::PanelHost& host() override { return host_; }
    size_t gaugeCount() const override { return 1; }
    host::GaugeId gaugeId(size_t) const override { return gauge_; }
    Status StartGauges() override;
    Status KillGauges() override;
    // What the trace writes of the flight.
    void EventSent(uint32_t id, uint32_t parameter) override;
    void EventAnswered(uint32_t id, uint32_t parameter) override;
    void Clicking(const ClickTarget& target, uint32_t action) override;
    void Clicked(const ClickTarget& target, const host::ClickResult& result) override;
    void ClickDropped(size_t click) override;
    void DecisionHeightPublished(uint32_t feet) override;

    std::string Label() const;
    void LookAtElements();
    void LookAtSoundsAndMessages();
    void WriteLine(const std::string& head);
    void NotePrecisionChange();

    const TraceOptions& options_;
    const std::optional<int> x87Bits_;
    std::FILE* const out_;
    host::PanelHost host_;
    host::GaugeId gauge_ = 0;
    bool running_ = false;
    host::SoundCatalogue sounds_ = host::SoundCatalogue::FromFolder("Sound");
    uint64_t frames_ = 0;
    std::vector<std::string> described_;  // each element as last written
    std::vector<std::string> items_;      // of the line being gathered
    std::array<std::string, std::size(kEventVariables)> beforeEvent_;
    size_t clickItem_ = 0;  // where the click being made goes among the items
    // Declared last: it kills the gauge while the rest still stands.
    flight::FlightLoop loop_{*this, *this, options_.framesPerSecond};
};

Status Flight::LoadGauges() {
    platform::ClearAudioRecording();
    TakeMessageBoxes();
    if (x87Bits_) {
        if (Status set = SetX87Precision(*x87Bits_); !set) return set;
    }
    // Found where it is named, not along a search path for libraries.
    Result<host::GaugeId> loaded = host_.Load(options_.module);
    if (!loaded) return loaded.error();
    gauge_ = *loaded;
    NotePrecisionChange();
    return WatchModule(host_.gauge(gauge_).library.NativeHandle());
}

// A module that sets the x87 precision itself (in its start-up code or a
// routine) is told apart: the trace says so, and no longer matches one that
// leaves it alone.
void Flight::NotePrecisionChange() {
    if (x87Bits_ && X87PrecisionBits() != *x87Bits_) {
        items_.push_back("x87 precision " + std::to_string(X87PrecisionBits()) + " bits, set by the module");
    }
}

// How the scenario's clicks name the gauge: as --gauge says, else by the
// gauge it declares when it is one of ours, else by its module's file name.
std::string Flight::Label() const {
    if (!options_.gauge.empty()) return options_.gauge;
    const std::string ours = flight::OurGaugeLabel(host_.gauge(gauge_).descriptor->gaugeName);
    return ours.empty() ? std::filesystem::path(options_.module).stem().string() : ours;
}

Status Flight::StartGauges() {
    const host::GaugeInstance& instance = host_.gauge(gauge_);
    std::fputs(("gauge " + std::string(instance.descriptor->gaugeName) + ", " + host::DecimalText(options_.framesPerSecond) +
                " frames per second, " + std::to_string(frames_) + " frames\n")
                   .c_str(),
               out_);
    running_ = true;
    const Status started = host_.Start(gauge_);
    described_.assign(instance.elements.size(), "");
    LookAtSoundsAndMessages();
    WriteLine("start");
    return started;
}

Status Flight::KillGauges() {
    if (!running_) return Ok();
    running_ = false;
    const Status killed = host_.Kill(gauge_);
    LookAtSoundsAndMessages();
    NotePrecisionChange();
    WriteLine("kill");
    host_.Unload(gauge_);
    return killed;
}

Status Flight::Fly(const Scenario& scenario) {
    const double rate = options_.framesPerSecond;
    frames_ = flight::FrameCount(scenario.durationSeconds, rate);
    if (Status started = loop_.Start(); !started) return started;
    Result<AimedClicks> aimed = AimClicks(scenario, Label(), host::GaugeSize(host_.gauge(gauge_)));
    if (!aimed) return aimed.error();
    if (Status timely = flight::CheckClickTimes(aimed->scenario, aimed->placed, frames_, rate); !timely) return timely;
    if (!aimed->note.empty()) std::fputs(("note: " + aimed->note + "\n").c_str(), out_);
    loop_.AimClicks(std::move(aimed->targets));

    flight::ScenarioFlight flown(aimed->scenario, rate);
    for (uint64_t frame = 0; frame < frames_; ++frame) {
        if (Status stepped = loop_.Step(flown); !stepped) return stepped;
        LookAtElements();
        LookAtSoundsAndMessages();
        WriteLine("frame " + std::to_string(frame));
    }
    return loop_.Kill();
}

void Flight::EventSent(uint32_t, uint32_t) {
    for (size_t i = 0; i < beforeEvent_.size(); ++i) beforeEvent_[i] = VariableText(host_.variables(), kEventVariables[i]);
}

void Flight::EventAnswered(uint32_t id, uint32_t parameter) {
    items_.push_back("event " + Hex(id) + " " + Hex(parameter));
    for (size_t i = 0; i < beforeEvent_.size(); ++i) {
        const std::string after = VariableText(host_.variables(), kEventVariables[i]);
        if (after != beforeEvent_[i]) items_.push_back("variable " + std::to_string(kEventVariables[i]) + " " + after);
    }
}

// The click's item comes before what it set off.
void Flight::Clicking(const ClickTarget&, uint32_t) { clickItem_ = items_.size(); }

void Flight::Clicked(const ClickTarget& target, const host::ClickResult& result) {
    const std::string at = std::to_string(target.pixel.x) + "," + std::to_string(target.pixel.y);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(clickItem_), "click " + at + " " + host::ClickReaction(result));
}

void Flight::ClickDropped(size_t click) { items_.push_back("click " + std::to_string(click + 1) + " dropped"); }

void Flight::DecisionHeightPublished(uint32_t feet) { items_.push_back("decision height published " + std::to_string(feet)); }

void Flight::LookAtElements() {
    const host::GaugeInstance& instance = host_.gauge(gauge_);
    for (size_t i = 0; i < instance.elements.size(); ++i) {
        std::string now = DescribeElement(instance, i);
        if (now == described_[i]) continue;
        items_.push_back("element " + std::to_string(i) + " " + now);
        described_[i] = std::move(now);
    }
}

void Flight::LookAtSoundsAndMessages() {
    const std::vector<platform::AudioEvent> events = platform::RecordedAudioEvents();
    platform::ClearAudioRecording();
    for (const platform::AudioEvent& event : events) {
        const std::vector<uint8_t> noSamples;
        std::string name = sounds_.NameOf(event.samples != nullptr ? *event.samples : noSamples);
        if (name.empty()) name = "buffer " + std::to_string(event.buffer);
        const char* kind = event.kind == platform::AudioEventKind::Start    ? "start"
                           : event.kind == platform::AudioEventKind::Rewind ? "restart"
                                                                            : "stop";
        std::string item = std::string("sound ") + kind + " " + name;
        const std::string callout = host::CalloutOf(name);
        if (!callout.empty() && event.kind != platform::AudioEventKind::Stop) item += " (callout " + callout + ")";
        items_.push_back(item);
    }
    for (const SeenMessageBox& box : TakeMessageBoxes()) {
        items_.push_back("message " + QuotedText(box.caption) + " " + QuotedText(box.text));
    }
}

void Flight::WriteLine(const std::string& head) {
    std::string line = head + ":";
    for (size_t i = 0; i < items_.size(); ++i) line += (i == 0 ? " " : "; ") + items_[i];
    line += "\n";
    std::fputs(line.c_str(), out_);
    items_.clear();
}

std::string TraceFileName(const std::string& scenario, std::optional<int> x87Bits) {
    const std::string stem = scenario == kBuiltInFlight ? scenario : std::filesystem::path(scenario).stem().string();
    return stem + (x87Bits ? "-x87-" + std::to_string(*x87Bits) : "") + ".trace";
}

bool KnownLabel(const std::string& label) { return label == flight::kRadioLabel || label == flight::kAdiLabel; }

// The simulator works in its own folder, where its gauges open .\Sound\:
// the trace works in the nearest folder at or above the module's that holds
// Sound, so that it hears the same from any working folder. Without one it
// stays where it is.
Status WorkBesideTheSounds(const std::filesystem::path& module) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::path folder = module.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "Sound", error)) {
            fs::current_path(folder, error);
            if (error) return Error{folder.string() + ": cannot work there (" + error.message() + ")"};
            return Ok();
        }
        if (folder == folder.root_path()) break;
    }
    return Ok();
}

// Flies one scenario with the module, loaded afresh, writing to `out`;
// with `x87Bits`, sets that precision before the module loads.
Status TraceFlight(const TraceOptions& options, const Scenario& scenario, std::optional<int> x87Bits, std::FILE* out) {
    return Flight(options, x87Bits, out).Fly(scenario);
}

}  // namespace

Result<TraceOptions> ReadTraceOptions(const std::vector<std::string>& arguments) {
    TraceOptions options;
    std::vector<std::string> rest = arguments;
    if (!rest.empty() && rest.front().rfind("-", 0) != 0) {
        options.module = rest.front();
        rest.erase(rest.begin());
    }
    // Options that may stand more than once gather their values.
    const flight::ValueOption scenario{"--scenario", "a scenario file, or built-in", [&options](const std::string& value) {
                                           if (value.empty()) return false;
                                           options.scenarios.push_back(value);
                                           return true;
                                       }};
    const flight::ValueOption precision{"--x87-precision", "24, 53 or 64", [&options](const std::string& value) {
                                            for (int bits : {24, 53, 64}) {
                                                if (value != std::to_string(bits)) continue;
                                                options.x87Bits.push_back(bits);
                                                return true;
                                            }
                                            return false;
                                        }};
    const std::vector<flight::ValueOption> values{
        scenario,
        precision,
        flight::NumberOption("--fps", flight::kFrameRates, options.framesPerSecond),
        flight::PathOption("--out", "a folder", options.outFolder),
        flight::WordOption("--gauge", "radio or adi", KnownLabel, options.gauge),
    };
    if (Status read = flight::ReadArguments(rest, {}, values, options.help); !read) return read.error();
    if (options.help) return options;
    if (options.module.empty()) return Error{"trace takes a module"};
    const bool several = options.scenarios.size() > 1 || options.x87Bits.size() > 1;
    if (several && options.outFolder.empty()) return Error{"several scenarios or precisions need --out FOLDER"};
    return options;
}

Status RunTrace(const TraceOptions& given) {
    TraceOptions options = given;
    options.module = std::filesystem::absolute(options.module).string();
    if (!options.outFolder.empty()) options.outFolder = std::filesystem::absolute(options.outFolder).string();
    // Every scenario is read, and the precision checked, before anything flies.
    std::vector<flight::LoadedScenario> scenarios;
    const std::vector<std::string> paths =
        options.scenarios.empty() ? std::vector<std::string>{kBuiltInFlight} : options.scenarios;
    for (const std::string& path : paths) {
        Result<flight::LoadedScenario> loaded = flight::LoadScenario(path == kBuiltInFlight ? "" : path);
        if (!loaded) return loaded.error();
        scenarios.push_back(std::move(loaded.value()));
    }
    std::vector<std::optional<int>> precisions;
    for (int bits : options.x87Bits) {
        if (Status possible = SetX87Precision(bits); !possible) return possible;
        precisions.emplace_back(bits);
    }
    if (precisions.empty()) precisions.emplace_back();
    if (Status working = WorkBesideTheSounds(options.module); !working) return working;
    StartTracePlatform();

    for (size_t s = 0; s < scenarios.size(); ++s) {
        for (const std::optional<int>& bits : precisions) {
            if (options.outFolder.empty()) {
                if (Status flown = TraceFlight(options, scenarios[s].scenario, bits, stdout); !flown) return flown;
                continue;
            }
            const std::string path = (std::filesystem::path(options.outFolder) / TraceFileName(paths[s], bits)).string();
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr) return Error{"cannot write " + path};
            Status flown = TraceFlight(options, scenarios[s].scenario, bits, file);
            if (std::fclose(file) != 0 && flown) flown = Error{"cannot write " + path};
            if (!flown) return Error{path + ": " + flown.message()};
        }
    }
    return Ok();
}

}  // namespace gaugehost

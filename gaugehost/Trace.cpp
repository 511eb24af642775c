#include "gaugehost/Trace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "base/HexText.h"
#include "flight/text/EchoedText.h"
#include "flight/text/NumberText.h"
#include "flight/SimulatedAircraft.h"
#include "frame/HostRadios.h"
#include "host/Bitmap.h"
#include "host/DecimalText.h"
#include "host/ElementChain.h"
#include "host/PanelHost.h"
#include "host/SimulatedEvents.h"
#include "host/SoundCatalogue.h"
#include "gaugehost/TracePlatform.h"
#include "platform/posix/PlatformControl.h"

using namespace frame;
using namespace host;

namespace gaugehost {

// What the trace takes from the bench: its scenarios and its text.
using flight::LoadedScenario;
using flight::LoadScenario;
using flight::OurGaugeLabel;
using flight::ParseDecimal;
using flight::QuotedText;
using flight::Scenario;
using flight::ScenarioClick;
using flight::ShownNumber;

namespace {

// The bench makes a panel's first frame run its gauges until they plot.
constexpr int kMostRoundsToFirstPlot = 10;

// The variables the gauges' events set, watched for what each event wrote.
constexpr auto kEventVariables = RadioEventVariables();

std::string VariableText(const VariableStore& variables, uint32_t id) {
    return variables.IsInt(id) ? Hex(static_cast<uint32_t>(variables.Int(id))) : DecimalText(variables.Number(id));
}

// Everything the host draws an element from, in one line.
std::string DescribeElement(const GaugeInstance& gauge, size_t index) {
    const ElementNode& element = *gauge.elements[index];
    const ElementState& state = gauge.states[index];
    std::string text = ElementKindName(element.kind);
    if (element.kind == kIconElement) {
        text += " " + BitmapIdText(IconStateBitmap(element.bitmapId, state.iconState));
    } else if (element.kind != kTextElement) {
        text += " " + BitmapIdText(element.bitmapId);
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

// One flight of one module, gathering each line's items as the host sees them.
class Flight {
public:
    Flight(const Scenario& scenario, double framesPerSecond, std::FILE* out)
        : scenario_(scenario), framesPerSecond_(framesPerSecond), out_(out) {}

    Status Fly(const std::string& module, std::optional<int> x87Bits);

private:
    Status Load(const std::string& module, std::optional<int> x87Bits);
    Status DueClicks(double timeSeconds);
    Status Frame(uint64_t frame);
    void LookAtElements();
    void LookAtSoundsAndMessages();
    void WriteLine(const std::string& head);
    void NotePrecisionChange(std::optional<int> x87Bits);

    const Scenario& scenario_;
    const double framesPerSecond_;
    std::FILE* const out_;
    PanelHost host_;
    GaugeId gauge_ = 0;
    std::vector<const ScenarioClick*> clicks_;  // this gauge's, in time order
    size_t nextClick_ = 0;
    SoundCatalogue sounds_ = SoundCatalogue::FromFolder("Sound");
    std::vector<std::string> described_;  // each element as last written
    std::vector<std::string> items_;      // of the line being gathered
};

Status Flight::Load(const std::string& module, std::optional<int> x87Bits) {
    if (x87Bits) {
        if (Status set = SetX87Precision(*x87Bits); !set) return set;
    }
    // Found where it is named, not along a search path for libraries.
    Result<GaugeId> loaded = host_.Load(std::filesystem::absolute(module).string());
    if (!loaded) return loaded.error();
    gauge_ = *loaded;
    NotePrecisionChange(x87Bits);
    return WatchModule(host_.gauge(gauge_).library.NativeHandle());
}

// A module that sets the x87 precision itself (in its start-up code or a
// routine) is told apart: the trace says so, and no longer matches one that
// leaves it alone.
void Flight::NotePrecisionChange(std::optional<int> x87Bits) {
    if (x87Bits && X87PrecisionBits() != *x87Bits) {
        items_.push_back("x87 precision " + std::to_string(X87PrecisionBits()) + " bits, set by the module");
    }
}

Status Flight::Fly(const std::string& module, std::optional<int> x87Bits) {
    host::SetRadioDefaults(host_.variables());
    host_.SetEventHook([this](uint32_t id, uint32_t parameter) {
        VariableStore& variables = host_.variables();
        std::array<std::string, std::size(kEventVariables)> before;
        for (size_t i = 0; i < before.size(); ++i) before[i] = VariableText(variables, kEventVariables[i]);
        host::ApplyEvent(variables, id, parameter);
        items_.push_back("event " + Hex(id) + " " + Hex(parameter));
        for (size_t i = 0; i < before.size(); ++i) {
            const std::string after = VariableText(variables, kEventVariables[i]);
            if (after != before[i]) items_.push_back("variable " + std::to_string(kEventVariables[i]) + " " + after);
        }
    });
    platform::SetAudioClock(0);
    platform::ClearAudioRecording();
    TakeMessageBoxes();
    if (Status loaded = Load(module, x87Bits); !loaded) return loaded;

    const GaugeInstance& instance = host_.gauge(gauge_);
    const std::string ours = OurGaugeLabel(instance.descriptor->gaugeName);
    // Any other gauge is named by its module, as the bench's panels name it.
    const std::string label = ours.empty() ? std::filesystem::path(module).stem().string() : ours;
    // A frame every 1/fps seconds over the duration, as the bench flies it.
    const auto frames =
        std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(scenario_.durationSeconds * framesPerSecond_)));
    const double lastFrameSeconds = static_cast<double>(frames - 1) / framesPerSecond_;
    for (const ScenarioClick& click : scenario_.clicks) {
        if (click.gauge != label) continue;  // another gauge's, or a panel pixel
        if (click.timeSeconds > lastFrameSeconds) {
            return Error{scenario_.source + ":" + std::to_string(click.line) + ": the click comes after the flight's last frame, at " +
                         ShownNumber(lastFrameSeconds) + " s; a higher --fps flies it"};
        }
        clicks_.push_back(&click);
    }
    described_.assign(instance.elements.size(), "");

    std::fputs(("gauge " + std::string(instance.descriptor->gaugeName) + ", " + DecimalText(framesPerSecond_) +
                " frames per second, " + std::to_string(frames) + " frames\n")
                   .c_str(),
               out_);
    if (Status started = host_.Start(gauge_); !started) return started;
    LookAtSoundsAndMessages();
    WriteLine("start");

    flight::SimulatedAircraft aircraft(scenario_);
    for (uint64_t frame = 0; frame < frames; ++frame) {
        const double previousSeconds = frame == 0 ? -1.0 : static_cast<double>(frame - 1) / framesPerSecond_;
        const double timeSeconds = static_cast<double>(frame) / framesPerSecond_;
        platform::SetAudioClock(timeSeconds);
        if (Status clicked = DueClicks(timeSeconds); !clicked) return clicked;
        Result<std::optional<uint32_t>> published = aircraft.Fly(host_.variables(), previousSeconds, timeSeconds);
        if (!published) return published.error();
        if (*published) items_.push_back("decision height published " + std::to_string(**published));
        if (Status ran = Frame(frame); !ran) return ran;
        LookAtElements();
        LookAtSoundsAndMessages();
        WriteLine("frame " + std::to_string(frame));
    }

    if (Status killed = host_.Kill(gauge_); !killed) return killed;
    LookAtSoundsAndMessages();
    NotePrecisionChange(x87Bits);
    WriteLine("kill");
    host_.Unload(gauge_);
    return Ok();
}

// A click is made at the first frame at or after its time, before the
// aircraft moves, as the bench makes it.
Status Flight::DueClicks(double timeSeconds) {
    for (; nextClick_ < clicks_.size() && clicks_[nextClick_]->timeSeconds <= timeSeconds; ++nextClick_) {
        const ScenarioClick& click = *clicks_[nextClick_];
        const size_t first = items_.size();  // the click's item comes before what it set off
        const ClickResult result = host_.Click(gauge_, click.x, click.y);
        const std::string reaction = !result.hit             ? "reaches no area"
                                     : result.calledHandler ? "handler returned " + std::to_string(result.handlerResult)
                                                            : "area event " + Hex(result.area->eventId);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(first),
                      "click " + std::to_string(click.x) + "," + std::to_string(click.y) + " " + reaction);
    }
    return Ok();
}

// One frame: update and draw; the first runs them until the gauge plots.
Status Flight::Frame(uint64_t frame) {
    const int rounds = frame == 0 ? kMostRoundsToFirstPlot : 1;
    for (int round = 0; round < rounds; ++round) {
        if (Status ran = host_.Frame(gauge_); !ran) return ran;
        if (host_.gauge(gauge_).plots > 0) break;
    }
    return Ok();
}

void Flight::LookAtElements() {
    const GaugeInstance& instance = host_.gauge(gauge_);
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
        const std::string callout = CalloutOf(name);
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

bool ReadBits(const char* text, int& bits) {
    for (int allowed : {24, 53, 64}) {
        if (std::to_string(allowed) == text) {
            bits = allowed;
            return true;
        }
    }
    return false;
}

std::string TraceFileName(const std::string& scenario, std::optional<int> x87Bits) {
    const std::string stem = scenario == kBuiltInFlight ? scenario : std::filesystem::path(scenario).stem().string();
    return stem + (x87Bits ? "-x87-" + std::to_string(*x87Bits) : "") + ".trace";
}

}  // namespace

Result<TraceOptions> ReadTraceOptions(int argc, char** argv, int first) {
    TraceOptions options;
    for (int i = first; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = option.size() > 2 && option.compare(0, 2, "--") == 0;
        if (valued && i + 1 >= argc) return Error{option + " takes a value"};
        if (option == "--scenario") {
            options.scenarios.push_back(argv[++i]);
        } else if (option == "--fps") {
            double rate = 0;
            const std::string value = argv[++i];
            if (!ParseDecimal(value, rate) || rate <= 0 || rate > 1000) {
                return Error{"--fps takes a number above 0, up to 1000, not " + QuotedText(value)};
            }
            options.framesPerSecond = rate;
        } else if (option == "--x87-precision") {
            int bits = 0;
            if (!ReadBits(argv[++i], bits)) return Error{"--x87-precision takes 24, 53 or 64, not " + QuotedText(argv[i])};
            options.x87Bits.push_back(bits);
        } else if (option == "--out") {
            options.outFolder = argv[++i];
        } else if (option[0] == '-' || !options.module.empty()) {
            return Error{"unknown argument " + QuotedText(option)};
        } else {
            options.module = option;
        }
    }
    if (options.module.empty()) return Error{"trace takes a module"};
    const bool several = options.scenarios.size() > 1 || options.x87Bits.size() > 1;
    if (several && options.outFolder.empty()) return Error{"several scenarios or precisions need --out FOLDER"};
    return options;
}

Status TraceFlight(const std::string& module, const flight::Scenario& scenario, double framesPerSecond,
                   std::optional<int> x87Bits, std::FILE* out) {
    return Flight(scenario, framesPerSecond, out).Fly(module, x87Bits);
}

Status RunTrace(const TraceOptions& options) {
    // Every scenario is read, and the precision checked, before anything flies.
    std::vector<LoadedScenario> scenarios;
    const std::vector<std::string> paths =
        options.scenarios.empty() ? std::vector<std::string>{kBuiltInFlight} : options.scenarios;
    for (const std::string& path : paths) {
        Result<LoadedScenario> loaded = LoadScenario(path == kBuiltInFlight ? "" : path);
        if (!loaded) return loaded.error();
        scenarios.push_back(std::move(loaded.value()));
    }
    std::vector<std::optional<int>> precisions;
    for (int bits : options.x87Bits) {
        if (Status possible = SetX87Precision(bits); !possible) return possible;
        precisions.emplace_back(bits);
    }
    if (precisions.empty()) precisions.emplace_back();
    StartTracePlatform();

    for (size_t s = 0; s < scenarios.size(); ++s) {
        for (const std::optional<int>& bits : precisions) {
            if (options.outFolder.empty()) {
                if (Status flown = TraceFlight(options.module, scenarios[s].scenario, options.framesPerSecond, bits, stdout);
                    !flown) {
                    return flown;
                }
                continue;
            }
            const std::string path = (std::filesystem::path(options.outFolder) / TraceFileName(paths[s], bits)).string();
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (file == nullptr) return Error{"cannot write " + path};
            Status flown = TraceFlight(options.module, scenarios[s].scenario, options.framesPerSecond, bits, file);
            if (std::fclose(file) != 0 && flown) flown = Error{"cannot write " + path};
            if (!flown) return Error{path + ": " + flown.message()};
        }
    }
    return Ok();
}

}  // namespace gaugehost

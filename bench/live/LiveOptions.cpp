#include "bench/live/LiveOptions.h"

#include "base/EchoedText.h"
#include "bench/live/LiveKeys.h"
#include "bench/live/WindowScale.h"
#include "bench/render/Panel.h"
#include "bench/run/OptionValues.h"

namespace {

constexpr NumberRange kScaleRange{kMinWindowScale, kMaxWindowScale, false, false};
constexpr NumberRange kFrameRateRange{1, 1000, false, false};

}  // namespace

Result<LiveOptions> ParseLiveOptions(const std::vector<std::string>& arguments, const LiveOptions& defaults) {
    LiveOptions options = defaults;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--fly") {
            options.flyScenario = true;
            continue;
        }
        if (option.rfind("--", 0) != 0) return Error{"unknown argument " + QuotedText(option)};
        if (i + 1 >= arguments.size()) return Error{EchoedText(option) + " takes a value"};
        const std::string& value = arguments[++i];
        // An empty path would name no file; the defaults must not stand in for it.
        const auto path = [&](const char* takes, std::string& field) -> Status {
            if (value.empty()) return Error{RefusedValue(option, takes, value)};
            field = value;
            return Ok();
        };
        Status taken = Ok();
        if (option == "--scenario") {
            taken = path("a file", options.scenarioPath);
        } else if (option == "--panel") {
            taken = path("a file", options.panelPath);
        } else if (option == "--gauges") {
            taken = path("a folder", options.gaugesFolder);
        } else if (option == "--radio-skin") {
            if (!IsRadioSkin(value)) return Error{RefusedValue(option, "tan or grey", value)};
            options.radioSkin = value;
        } else if (option == "--adi-skin") {
            if (!IsAdiSkin(value)) return Error{RefusedValue(option, "blue or grey", value)};
            options.adiSkin = value;
        } else if (option == "--scale") {
            const std::optional<double> scale = ParseNumberIn(value, kScaleRange);
            if (!scale) return Error{RefusedValue(option, RangeText(kScaleRange), value)};
            options.scale = *scale;
        } else if (option == "--fps") {
            const std::optional<double> rate = ParseNumberIn(value, kFrameRateRange);
            if (!rate) return Error{RefusedValue(option, RangeText(kFrameRateRange), value)};
            options.frameRate = *rate;
        } else if (option == "--audio") {
            if (value == "sdl") {
                options.audio = LiveAudio::Sdl;
            } else if (value == "recorder") {
                options.audio = LiveAudio::Recorder;
            } else if (value == "none") {
                options.audio = LiveAudio::None;
            } else {
                return Error{RefusedValue(option, "sdl, recorder or none", value)};
            }
        } else if (option == "--log") {
            taken = path("a file", options.logPath);
        } else if (option == "--screenshots") {
            taken = path("a folder", options.screenshotFolder);
        } else {
            return Error{"unknown option " + QuotedText(option)};
        }
        if (!taken) return taken.error();
    }
    return options;
}

void PrintLiveUsage(FILE* out) {
    std::fprintf(out,
                 "usage: gaugebench live [options]\n"
                 "\n"
                 "Opens a window with the radio stack and the ADI side by side, runs the gauges\n"
                 "at the headless bench's frame rate and lets you click and fly them. Their\n"
                 "sounds play on the sound card. The pointer takes the shape of the area under\n"
                 "it (up, down, hand) and shows its control's help text.\n"
                 "\n"
                 "options:\n"
                 "  --scenario FILE      the flight the S key starts (default: the built-in ILS\n"
                 "                       approach); its opening state is where you start\n"
                 "  --fly                start the scenario at once\n"
                 "  --panel FILE         lay the panel out as this panel configuration file\n"
                 "                       (panel.cfg) does: its windows side by side, each gauge\n"
                 "                       where its line puts it; modules from --gauges, or from\n"
                 "                       its --radio-skin folder (default: both gauges side by side)\n"
                 "  --gauges DIR         the modules and Sound/, laid out as <build>/gauges\n"
                 "                       (default: the gauges folder of this build)\n"
                 "  --radio-skin SKIN    tan (default) or grey\n"
                 "  --adi-skin SKIN      blue (default) or grey\n"
                 "  --scale S            window scale, 0.1 to 8 (default: 1:1, smaller when the\n"
                 "                       screen is too small); whole scales stay sharp\n"
                 "  --fps N              simulator frames per second (default 18)\n"
                 "  --audio OUTPUT       sdl (default), recorder (silent; sounds go into the log)\n"
                 "                       or none (no sound card)\n"
                 "  --log FILE           write the event log as CSV when the window closes\n"
                 "  --screenshots DIR    where screenshots go (default: the current folder)\n"
                 "\n"
                 "keys:\n");
    for (size_t i = 0; i < std::size(kKeyBindings); ++i) {
        const KeyBinding& binding = kKeyBindings[i];
        bool named = false;  // a command's keys share one line, under its first
        for (size_t j = 0; j < i; ++j) named = named || kKeyBindings[j].command == binding.command;
        if (named) continue;
        std::string keys = binding.keyName;
        for (size_t j = i + 1; j < std::size(kKeyBindings); ++j) {
            if (kKeyBindings[j].command == binding.command && keys.find(kKeyBindings[j].keyName) == std::string::npos) {
                keys += std::string(", ") + kKeyBindings[j].keyName;
            }
        }
        std::fprintf(out, "  %-14s %s\n", keys.c_str(), binding.action);
    }
}

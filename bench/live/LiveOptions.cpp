/*
 * Turns the arguments after `live` into LiveOptions and prints the usage text. Parsing works on a
 * copy of the defaults, which the option table writes into, so an option that is not given keeps
 * its default. The usage takes its scale range and its key list from tables in the code, not from
 * wording of its own.
 */
#include "bench/live/LiveOptions.h"

#include "bench/live/LiveKeys.h"
#include "bench/live/WindowScale.h"
#include "flight/text/OptionValues.h"
#include "flight/text/EchoedText.h"

namespace bench {

using namespace flight;

namespace {

// Serves both the check of --scale and the usage text, so the two cannot disagree.
constexpr NumberRange kScaleRange{kMinWindowScale, kMaxWindowScale, false, false};

}  // namespace

Result<LiveOptions> ParseLiveOptions(const std::vector<std::string>& arguments, const LiveOptions& defaults) {
    LiveOptions options = defaults;
    // The table's entries write into `options` by reference, so this one object has to stay in
    // place until ReadArguments is done.
    std::vector<ValueOption> valueOptions = PanelValueOptions(options);
    valueOptions.insert(valueOptions.end(), {
        NumberOption("--scale", kScaleRange, options.scale),
        {"--audio", "sdl, recorder or none",
         [&audio = options.audio](const std::string& value) {
             if (value == "sdl") {
                 audio = LiveAudio::Sdl;
             } else if (value == "recorder") {
                 audio = LiveAudio::Recorder;
             } else if (value == "none") {
                 audio = LiveAudio::None;
             } else {
                 // Refuses the value and leaves audio as it was.
                 return false;
             }
             return true;
         }},
        PathOption("--log", "a file", options.logPath),
        PathOption("--screenshots", "a folder", options.screenshotFolder),
    });
    const Status read =
        ReadArguments(arguments, {FlagOption{"--fly", options.flyScenario, true}}, valueOptions, options.help);
    if (!read) return read.error();
    // The check's outcome is ignored when help is asked for, so --help works beside panel options
    // that do not fit together.
    if (Status fits = CheckPanelOptions(options); !options.help && !fits) return fits.error();
    return options;
}

void PrintLiveUsage(FILE* out) {
    std::fprintf(out,
                 "usage: gaugebench live [options]\n"
                 "\n"
                 "Opens a window with the panel (the standard panel, or as --panel lays it\n"
                 "out), runs its gauges at the simulator's frame rate as `gaugebench run` does\n"
                 "and lets you click and fly them. Their sounds play on the sound card. The\n"
                 "pointer takes the shape of the area under it (up, down, hand) and shows its\n"
                 "control's help text.\n"
                 "\n"
                 "options:\n"
                 "  --scenario FILE      the flight the S key starts (default: the built-in ILS\n"
                 "                       approach); its opening state is where you start\n"
                 "  --fly                start the scenario at once\n"
                 "%s"
                 "  --scale S            window scale, %s\n"
                 "                       (default: 1:1, smaller when the screen is too small);\n"
                 "                       whole scales stay sharp\n"
                 "  --audio OUTPUT       sdl (default), recorder (silent; sounds go into the log)\n"
                 "                       or none (no sound card)\n"
                 "  --log FILE           write the event log as CSV when the window closes\n"
                 "  --screenshots DIR    where screenshots go (default: the current folder)\n"
                 "\n"
                 "keys:\n",
                 PanelOptionsUsage().c_str(), RangeText(kScaleRange).c_str());
    // Prints one line per command, in the order of each command's first key. If entries 0 and 3
    // share a command, entry 0 prints both key names, and entry 3 finds entry 0 before it and is
    // passed over.
    for (size_t i = 0; i < std::size(kKeyBindings); ++i) {
        const KeyBinding& binding = kKeyBindings[i];
        bool named = false;  // a command's keys share one line, under its first
        for (size_t j = 0; j < i; ++j) named = named || kKeyBindings[j].command == binding.command;
        if (named) continue;
        std::string keys = binding.keyName;
        for (size_t j = i + 1; j < std::size(kKeyBindings); ++j) {
            // Two bindings of a command may carry the same key name; it is listed once.
            if (kKeyBindings[j].command == binding.command && keys.find(kKeyBindings[j].keyName) == std::string::npos) {
                keys += std::string(", ") + kKeyBindings[j].keyName;
            }
        }
        std::fprintf(out, "  %-14s %s\n", keys.c_str(), binding.action);
    }
}

}  // namespace bench

// One scenario, one flight: `gaugebench run` (both gauges on its panel) and
// `gaugehost trace` (each gauge alone) make, frame by frame, the same clicks
// with the same outcome, send the same events, start and stop the same
// sounds and publish the same decision heights, for every gauge. The
// scenario's clicks are named by their gauges, given as panel pixels, or
// absent, on the built-in approach and on seeded random flights; and a
// gauge-named click has the same effect on a gauge drawn at half size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flight/FrameClock.h"
#include "flight/Scenario.h"
#include "flight/StandardPanel.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWork = ONE_FLIGHT_TEST_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs a command, its output into `out`; fails the test, showing what it
// said, when it fails.
void RunCommand(const std::string& command, const fs::path& out = kWork / "command.out") {
    const fs::path said = kWork / "command.err";
    ASSERT_EQ(std::system((command + " >" + out.string() + " 2>" + said.string()).c_str()), 0)
        << command << "\n" << ReadFile(said);
}

// What a flight did that the trace and the event log both show, by gauge:
// each frame's clicks (their outcome), events, sounds started and restarted
// (callouts included) and published decision heights, one stream each. A
// sound's stop is left out: the log keeps only the stops that cut a sound
// short, which is what a listener hears, where the trace keeps every stop
// the gauge asks for.
using Streams = std::map<std::string, std::vector<std::string>>;
using ByGauge = std::map<std::string, Streams>;

std::vector<std::string> CsvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The run's event log: time, frame, gauge, kind, what, detail.
ByGauge FromEventLog(const fs::path& csv, const std::vector<std::string>& gauges) {
    ByGauge seen;
    std::istringstream lines(ReadFile(csv));
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = CsvFields(line);
        if (f.size() != 6) continue;
        const std::string at = "frame " + f[1] + ": ";
        const std::string& kind = f[3];
        if (kind == "decision-height") {
            const std::string feet = f[5].substr(0, f[5].find(' '));
            for (const std::string& gauge : gauges) seen[gauge]["dh"].push_back(at + "published " + feet);
        } else if (kind == "click") {
            seen[f[2]]["click"].push_back(at + f[5]);
        } else if (kind == "event") {
            seen[f[2]]["event"].push_back(at + f[4] + " " + f[5].substr(std::string("parameter ").size()));
        } else if (kind == "sound" && f[5] != "stop") {
            seen[f[2]]["sound"].push_back(at + f[5] + " " + f[4]);
        } else if (kind == "callout") {
            // "qv2500.wav start": the file, then what became of it.
            const size_t space = f[5].rfind(' ');
            if (f[5].substr(space + 1) != "stop") seen[f[2]]["sound"].push_back(at + f[5].substr(space + 1) + " " + f[5].substr(0, space));
        }
    }
    return seen;
}

// A trace: "start: items", "frame N: items", "kill: items", items split by "; ".
Streams FromTrace(const fs::path& trace, uint64_t frames) {
    Streams seen;
    std::istringstream lines(ReadFile(trace));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        const std::string head = line.substr(0, colon);
        std::string frame;
        if (head == "start") frame = "0";
        else if (head == "kill") frame = std::to_string(frames);
        else if (head.rfind("frame ", 0) == 0) frame = head.substr(6);
        else continue;
        const std::string at = "frame " + frame + ": ";
        std::string rest = line.substr(colon + 2);
        for (size_t end = 0; !rest.empty(); rest = end == std::string::npos ? "" : rest.substr(end + 2)) {
            end = rest.find("; ");
            const std::string item = rest.substr(0, end);
            if (item.rfind("click ", 0) == 0) {
                seen["click"].push_back(at + item.substr(item.find(' ', 6) + 1));
            } else if (item.rfind("event ", 0) == 0) {
                seen["event"].push_back(at + item.substr(6));
            } else if (item.rfind("sound ", 0) == 0 && item.rfind("sound stop ", 0) != 0) {
                seen["sound"].push_back(at + item.substr(6, item.find(" (callout") - 6));
            } else if (item.rfind("decision height published ", 0) == 0) {
                seen["dh"].push_back(at + "published " + item.substr(26));
            }
        }
    }
    return seen;
}

// The scenario with its clicks as panel pixels of the standard panel.
std::string AtPanelPixels(const std::string& text) {
    std::map<std::string, PixelRect> places;
    for (const flight::MappedGauge& gauge : flight::StandardPanelMap()) places[gauge.label] = gauge.drawn;
    std::istringstream lines(text);
    std::string line;
    std::string out;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string click, time, gauge;
        int x = 0, y = 0;
        if (words >> click >> time >> gauge >> x >> y && click == "click" && places.count(gauge) != 0) {
            line = "click " + time + " " + std::to_string(places[gauge].x + x) + " " + std::to_string(places[gauge].y + y);
        }
        out += line + "\n";
    }
    return out;
}

std::string WithoutClicks(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::string out;
    while (std::getline(lines, line)) {
        if (line.rfind("click ", 0) != 0) out += line + "\n";
    }
    return out;
}

struct Module {
    const char* label;
    const char* path;  // in the gauges folder
};
const Module kModules[] = {{flight::kRadioLabel, "tan/qv737_Radio.so"}, {flight::kAdiLabel, "Vrex_Blue_ADI.so"}};

class OneFlight : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(kWork); }

    // Flies the scenario both ways and compares every gauge's streams.
    void ExpectTheSameFlight(const std::string& name, const std::string& scenario, const std::string& panelOption = "") {
        const fs::path file = kWork / (name + ".txt");
        std::ofstream(file, std::ios::binary) << scenario;
        Result<flight::Scenario> parsed = flight::ParseScenario(scenario, name);
        ASSERT_TRUE(parsed) << parsed.message();
        const uint64_t frames = flight::FrameCount(parsed->durationSeconds, flight::kDefaultFrameRate);

        const fs::path out = kWork / name;
        fs::remove_all(out);
        RunCommand(std::string(GAUGEBENCH_PATH) + " run --quiet --png-rate 0 --preview-rate 0 --scenario " + file.string() +
            " --out " + out.string() + panelOption);
        const ByGauge run = FromEventLog(out / "events.csv", {flight::kRadioLabel, flight::kAdiLabel});
        size_t clicks = 0;
        for (const Module& module : kModules) {
            const fs::path trace = kWork / (name + "-" + module.label + ".trace");
            RunCommand(std::string(GAUGEHOST_PATH) + " trace " + (fs::path(GAUGES_DIR) / module.path).string() + " --scenario " +
                file.string(), trace);
            const Streams traced = FromTrace(trace, frames);
            Streams ran = run.count(module.label) ? run.at(module.label) : Streams{};
            for (const char* stream : {"click", "event", "sound", "dh"}) {
                EXPECT_EQ(ran[stream], traced.count(stream) ? traced.at(stream) : std::vector<std::string>{})
                    << name << ": the " << module.label << " gauge's " << stream << " stream";
            }
            clicks += ran["click"].size();
        }
        EXPECT_EQ(clicks, parsed->clicks.size()) << name << ": every click is made";
    }

    std::string RandomFlight(const std::string& label, const char* module, int seed) {
        const fs::path file = kWork / ("random-" + label + ".txt");
        RunCommand(std::string(FLIGHT_WRITER_PATH) + " " + (fs::path(GAUGES_DIR) / module).string() + " " + label + " " +
            std::to_string(seed) + " " + file.string());
        return ReadFile(file);
    }
};

TEST_F(OneFlight, TheBuiltInApproachWithItsClicksNamedByGauge) {
    ExpectTheSameFlight("named", flight::BuiltInScenarioText());
}

TEST_F(OneFlight, TheBuiltInApproachWithItsClicksAtPanelPixels) {
    ExpectTheSameFlight("panel-pixels", AtPanelPixels(flight::BuiltInScenarioText()));
}

TEST_F(OneFlight, TheBuiltInApproachWithoutClicks) {
    ExpectTheSameFlight("no-clicks", WithoutClicks(flight::BuiltInScenarioText()));
}

// 1.05 s at 18 frames a second is 19 frames, the last at 1 s: the click
// there is made by both.
TEST_F(OneFlight, AClickAtTheLastFrame) {
    ExpectTheSameFlight("last-frame", "duration 1.05\nat 0 altitude 3000 ground 0\nclick 1.0 radio 86 132\n");
}

// A click on a gauge where no area reacts is worded one way by both.
TEST_F(OneFlight, AClickThatReachesNoArea) {
    ExpectTheSameFlight("no-area", "duration 1.05\nat 0 altitude 3000 ground 0\nclick 1.0 radio 1 1\n");
}

TEST_F(OneFlight, RandomFlightsThatClickEveryArea) {
    for (const Module& module : kModules) {
        const std::string flown = RandomFlight(module.label, module.path, 20261218);
        ExpectTheSameFlight(std::string("random-named-") + module.label, flown);
        ExpectTheSameFlight(std::string("random-pixels-") + module.label, AtPanelPixels(flown));
    }
}

// A module that is none of the standard panel's gauges gets the clicks
// named by its own name; the trace says which panel-pixel clicks it cannot
// place, rather than leaving them out unsaid.
TEST_F(OneFlight, TheTraceNamesTheClicksItCannotPlace) {
    const fs::path file = kWork / "other-gauge.txt";
    std::ofstream(file, std::ios::binary) << "duration 1\nat 0 altitude 3000\nclick 0.5 10 10\nclick 0.5 testgauge_none 1 1\n";
    const fs::path trace = kWork / "other-gauge.trace";
    RunCommand(std::string(GAUGEHOST_PATH) + " trace " + TESTGAUGE_DIR "/testgauge_none.so --scenario " + file.string(),
               trace);
    const std::string text = ReadFile(trace);
    EXPECT_NE(text.find("\nnote: clicks at panel pixels not made (line 3): the standard panel has no place for "
                        "'testgauge_none'; --gauge radio or --gauge adi gives it one\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nframe 9: click 1,1 "), std::string::npos) << text;
}

// A gauge that faults in flight is still killed: the trace fails, and its
// last line is the kill, with what the gauge did on the way out.
TEST_F(OneFlight, TheTraceKillsAGaugeThatFaults) {
    const fs::path trace = kWork / "fault.trace";
    const std::string command = std::string(GAUGEHOST_PATH) + " trace " + TESTGAUGE_DIR "/testgauge_text_overrun.so >" +
                                trace.string() + " 2>" + (kWork / "fault.err").string();
    ASSERT_NE(std::system(command.c_str()), 0) << "the fault went unreported";
    const std::string text = ReadFile(trace);
    ASSERT_FALSE(text.empty());
    const size_t last = text.rfind('\n', text.size() - 2);
    EXPECT_EQ(text.compare(last + 1, 5, "kill:"), 0) << text.substr(last + 1);
}

// The radio drawn at half size: a click named by the gauge reaches the pixel
// it names, not the one its panel pixel would round back to, so every click
// of three rows across the radio's heads does what it does at 1:1.
TEST_F(OneFlight, AGaugeNamedClickDoesTheSameOnAHalfSizeGauge) {
    std::string scenario = "duration 140\nat 0 altitude 3000 ground 0\n";
    int clicks = 0;
    for (int y : {132, 376, 620}) {
        for (int x = 0; x < 458; ++x) {
            char line[64];
            std::snprintf(line, sizeof line, "click %.2f radio %d %d\n", 0.1 + clicks * 0.1, x, y);
            scenario += line;
            ++clicks;
        }
    }
    const auto clickRows = [](const fs::path& csv) {
        std::vector<std::string> rows;
        for (auto& [gauge, streams] : FromEventLog(csv, {})) {
            for (const char* stream : {"click", "event", "sound"}) {
                for (const std::string& item : streams[stream]) rows.push_back(gauge + " " + stream + " " + item);
            }
        }
        return rows;
    };
    const fs::path file = kWork / "grid.txt";
    std::ofstream(file, std::ios::binary) << scenario;
    for (const char* panel : {"", HALF_SIZE_PANEL}) {
        const fs::path out = kWork / (*panel == '\0' ? "grid-1-1" : "grid-1-2");
        fs::remove_all(out);
        RunCommand(std::string(GAUGEBENCH_PATH) + " run --quiet --png-rate 0 --preview-rate 0 --scenario " + file.string() +
            " --out " + out.string() + (*panel == '\0' ? "" : std::string(" --panel ") + panel));
    }
    const std::vector<std::string> whole = clickRows(kWork / "grid-1-1" / "events.csv");
    EXPECT_GE(whole.size(), static_cast<size_t>(clicks));
    EXPECT_EQ(clickRows(kWork / "grid-1-2" / "events.csv"), whole);
}

}  // namespace

// `gaugebench run` end to end on the real gauges: a short flight and what it
// writes, and the refusals that write nothing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "bench/output/PngFile.h"
#include "flight/Scenario.h"
#include "host/SoundCatalogue.h"

using namespace bench;
using namespace flight;
using namespace host;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class Run : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(RUN_TEST_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        out = folder / "out";
    }

    // Runs gaugebench with the arguments; keeps its exit status, output and
    // process id (the shell execs it, so the id is the shell's).
    void Bench(const std::string& arguments) {
        const std::string command = "echo $$ > " + (folder / "pid").string() + "; exec " + GAUGEBENCH_PATH +
                                    " run --quiet " + arguments + " > " + (folder / "stdout").string() + " 2> " +
                                    (folder / "stderr").string();
        const int status = std::system(command.c_str());
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        benchProcess = std::stoi(ReadFile(folder / "pid"));
        standardOutput = ReadFile(folder / "stdout");
        standardError = ReadFile(folder / "stderr");
    }
    // The ADI's shared block of a bench process, named for its process id.
    static fs::path SharedBlock(pid_t process) {
        return "/dev/shm/gaugebench-" + std::to_string(process) + "-747GlobalConstantsFile";
    }
    // The names of what a folder holds, sorted.
    static std::vector<std::string> Entries(const fs::path& path) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Scenario(const std::string& text) {
        const fs::path path = folder / "flight.txt";
        std::ofstream(path) << text;
        return path;
    }
    // Starts gaugebench on a flight far longer than any test, its standard
    // error to `errors`, with SIGINT and SIGTERM as from a terminal whatever
    // this test's own parent ignores, and waits until it flies: standard
    // error is no terminal, so the progress says "0% flown" after the first
    // frame. Returns its process id.
    pid_t StartLongFlight(const fs::path& errors) {
        const fs::path scenario = Scenario("duration 3000\nat 0 altitude 3000 pitch 1\nat 3000 altitude 0\n");
        const pid_t bench = fork();
        if (bench == 0) {
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(file, STDERR_FILENO);
            execl(GAUGEBENCH_PATH, GAUGEBENCH_PATH, "run", "--scenario", scenario.c_str(), "--out", out.c_str(), nullptr);
            _exit(127);
        }
        bool flying = false;
        for (int wait = 0; bench > 0 && wait < 3000 && !flying; ++wait) {
            flying = ReadFile(errors).find("0% flown") != std::string::npos;
            if (!flying) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(flying) << ReadFile(errors);
        return bench;
    }

    fs::path folder;
    fs::path out;
    int exitStatus = -1;
    pid_t benchProcess = 0;
    std::string standardOutput;
    std::string standardError;
};

// Eight seconds descending through 1000 feet of radio altitude; the TEST
// button at 1 s, the NAV1 transfer switch at 3 s.
constexpr const char* kShortFlight =
    "duration 8\n"
    "at 0 altitude 1200 ground 0 decision-height 200 airspeed 150 target-speed 150 nav-signal 1 gs-signal 1\n"
    "at 8 altitude 900\n"
    "click 1.0 507 217\n"
    "click 3.0 229 442\n";

TEST_F(Run, AShortFlightWritesEveryOutput) {
    const fs::path scenario = Scenario(kShortFlight);
    Bench("--scenario " + scenario.string() + " --out " + out.string());
    ASSERT_EQ(exitStatus, 0) << standardError;

    EXPECT_EQ(ReadFile(out / "preview.gif").substr(0, 6), "GIF89a");
    EXPECT_EQ(ReadFile(out / "contact-sheet.png").substr(1, 3), "PNG");
    EXPECT_EQ(ReadFile(out / "scenario.txt"), kShortFlight);
    const auto frames = std::distance(fs::directory_iterator(out / "frames"), fs::directory_iterator());
    EXPECT_EQ(frames, 8) << "one PNG per second of flight";
    EXPECT_NE(standardOutput.find((out / "preview.gif").string()), std::string::npos) << standardOutput;
    EXPECT_EQ(Entries(out), (std::vector<std::string>{"contact-sheet.png", "events.csv", "frames", "preview.gif",
                                                      "scenario.txt", "soundtrack.wav"}))
        << "every output under its final name, no temporary left";
    EXPECT_FALSE(fs::exists(SharedBlock(benchProcess)));

    // The first frame shows the gauges as they plot: the active NAV1 LEFT
    // window's frequency in green, where the unplotted window is empty.
    Result<Canvas> first = ReadPng((out / "frames" / "frame-000000.png").string());
    ASSERT_TRUE(first) << first.message();
    size_t greenPixels = 0;
    for (int32_t y = 293; y < 293 + 33; ++y) {
        for (int32_t x = 44; x < 44 + 129; ++x) {
            const Rgba pixel = first->at(x, y);
            greenPixels += pixel.g > 150 && pixel.r < 120 && pixel.b < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(greenPixels, 0u) << "frame 0 shows the radio unplotted";

    const std::string log = ReadFile(out / "events.csv");
    EXPECT_EQ(log.substr(0, log.find('\n')), "time_s,frame,gauge,kind,what,detail");
    for (const char* row : {"1.000,18,adi,click,\"507,217\",handler returned",
                            ",adi,flag,GLDSLP,hidden",
                            "3.000,54,radio,click,\"229,442\",handler returned 1",
                            "3.000,54,radio,sound,qvSwitchThrow.wav,start",
                            "3.000,54,radio,event,0x100ac,parameter 0x900",
                            ",adi,callout,1000,qv1000.wav start",
                            "0.000,0,panel,decision-height,published,200 ft"}) {
        EXPECT_NE(log.find(row), std::string::npos) << "no row with " << row << " in\n" << log;
    }

    // The soundtrack lasts the flight; the callout is heard at its time.
    std::vector<uint8_t> samples;
    const std::string wave = ReadFile(out / "soundtrack.wav");
    ASSERT_TRUE(host::ReadWaveData(std::vector<uint8_t>(wave.begin(), wave.end()), samples));
    constexpr double kRate = 22050;
    EXPECT_EQ(samples.size(), static_cast<size_t>(8 * kRate * 2));
    const size_t calloutRow = log.find(",adi,callout,1000");
    const double calloutSeconds = std::stod(log.substr(log.rfind('\n', calloutRow) + 1));
    auto loudest = [&](double from, double to) {
        int peak = 0;
        for (size_t i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i) {
            peak = std::max(peak, std::abs(static_cast<int16_t>(samples[2 * i] | samples[2 * i + 1] << 8)));
        }
        return peak;
    };
    EXPECT_GT(loudest(calloutSeconds, calloutSeconds + 0.4), 3000) << "the callout at " << calloutSeconds << " s";
    EXPECT_EQ(loudest(calloutSeconds + 1.2, 8.0), 0) << "nothing sounds after it";
}

TEST_F(Run, AMalformedScenarioNamesFileAndLineAndWritesNothing) {
    const fs::path scenario = Scenario("at 0 pitch 1\nat 1 bnk 2\n");
    Bench("--scenario " + scenario.string() + " --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_EQ(standardError, "gaugebench: " + scenario.string() +
                                 ":2: unknown name 'bnk' (see docs/gaugebench.md for the list)\n");
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Run, AClickOffEveryGaugeIsAScenarioFault) {
    const fs::path scenario = Scenario("at 0 pitch 1\nclick 1 460 600\n");
    Bench("--scenario " + scenario.string() + " --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_NE(standardError.find(scenario.string() + ":2: the click at 460,600 hits no gauge"), std::string::npos)
        << standardError;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Run, AClickThatNoFrameFliesIsAScenarioFault) {
    // At 0.5 frames per second the frames fall at 0 and 2 s of the 4 s flight.
    const fs::path scenario = Scenario("duration 4\nat 0 pitch 1\nclick 1 507 217\nclick 3.5 507 217\n");
    Bench("--fps 0.5 --scenario " + scenario.string() + " --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_EQ(standardError, "gaugebench: " + scenario.string() +
                                 ":4: the click at 507,217 at 3.5 s comes after the flight's last frame, at 2 s (0.5 "
                                 "frames per second); a higher --fps flies it\n");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(SharedBlock(benchProcess)));
}

TEST_F(Run, RateZeroWritesNoPreviewNorFramesAndSaysSo) {
    Bench("--preview-rate 0 --png-rate 0 --scenario " + Scenario("duration 1\nat 0 pitch 1\n").string() + " --out " +
          out.string());
    ASSERT_EQ(exitStatus, 0) << standardError;
    EXPECT_FALSE(fs::exists(out / "preview.gif"));
    EXPECT_NE(standardOutput.find("preview        none (--preview-rate 0)\n"), std::string::npos) << standardOutput;
    EXPECT_NE(standardOutput.find("frames         none (--png-rate 0)\n"), std::string::npos) << standardOutput;
    EXPECT_EQ(Entries(out),
              (std::vector<std::string>{"contact-sheet.png", "events.csv", "scenario.txt", "soundtrack.wav"}));
}

TEST_F(Run, OneModuleForBothGaugesIsRefusedAndLeavesNoSharedBlock) {
    // Loaded twice, the ADI would share one module's state between two
    // gauges; its second start used to leave the first start's block behind.
    const std::string adi = std::string(GAUGES_DIR) + "/Vrex_Blue_ADI.so";
    Bench("--radio " + adi + " --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_EQ(standardError,
              "gaugebench: the radio and the adi gauge are one module file, " + adi + "; each needs a module of its own\n");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(SharedBlock(benchProcess)));
}

TEST_F(Run, AMissingModuleStopsTheRunBeforeAnythingIsWritten) {
    Bench("--adi " + (folder / "Vrex_Nowhere_ADI.so").string() + " --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_NE(standardError.find("cannot load the adi gauge: "), std::string::npos) << standardError;
    EXPECT_NE(standardError.find("Vrex_Nowhere_ADI.so"), std::string::npos) << standardError;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Run, AnEmptyPathIsRefusedByName) {
    for (const char* option : {"--out", "--gauges", "--scenario", "--panel", "--radio", "--adi"}) {
        SCOPED_TRACE(option);
        Bench(std::string(option) + " '' --out " + out.string());
        EXPECT_EQ(exitStatus, 2);
        EXPECT_NE(standardError.find(std::string(option) + " takes a"), std::string::npos) << standardError;
        EXPECT_NE(standardError.find("not an empty text"), std::string::npos) << standardError;
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(Run, ABadOptionIsRefusedInOneWordingWithStatusTwo) {
    const std::string digits(100000, '7');
    const struct {
        std::string arguments;
        std::string message;
    } rows[] = {
        {"--fps 0", "--fps takes a number above 0, up to 1000, not '0'"},
        {"--fps -5", "--fps takes a number above 0, up to 1000, not '-5'"},
        {"--fps " + digits, "--fps takes a number above 0, up to 1000, not '" + digits.substr(0, 40) + "\u2026'"},
        {"--fps \"$(printf '1\\001\\377\\033[2J')\"", "--fps takes a number above 0, up to 1000, not '1\\x01\\xFF\\x1B[2J'"},
        {"--png-rate 2000", "--png-rate takes a number from 0 to 1000, not '2000'"},
        {"--preview-rate nan", "--preview-rate takes a number from 0 to 1000, not 'nan'"},
        {"--preview-scale 2.5", "--preview-scale takes a whole number from 1 to 16, not '2.5'"},
        {"--radio-skin blue", "--radio-skin takes tan or grey, not 'blue'"},
        {"--adi-skin tan", "--adi-skin takes blue or grey, not 'tan'"},
        {"--frames 3", "unknown option '--frames'"},
        {"--fps", "--fps takes a value"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        Bench("--out " + out.string() + " " + row.arguments);
        EXPECT_EQ(exitStatus, 2);
        EXPECT_EQ(standardError, "gaugebench: " + row.message + " (see gaugebench --help)\n");
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(Run, AModuleWithoutOneOfItsBitmapsStopsTheRun) {
    Bench("--adi " + std::string(TESTGAUGE_DIR) + "/testgauge_missing_bitmap.so --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_NE(standardError.find("cannot start the adi gauge: "), std::string::npos) << standardError;
    EXPECT_NE(standardError.find("bitmap 0x3000 is missing"), std::string::npos) << standardError;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Run, WithoutSoundFilesTheGaugesComplainAndFlySilently) {
    // A gauges folder with the modules and no Sound folder.
    const fs::path gauges = folder / "gauges";
    fs::create_directories(gauges / "tan");
    fs::create_symlink(fs::path(GAUGES_DIR) / "tan" / "qv737_Radio.so", gauges / "tan" / "qv737_Radio.so");
    fs::create_symlink(fs::path(GAUGES_DIR) / "Vrex_Blue_ADI.so", gauges / "Vrex_Blue_ADI.so");
    const fs::path scenario = Scenario(kShortFlight);
    Bench("--gauges " + gauges.string() + " --scenario " + scenario.string() + " --out " + out.string());
    ASSERT_EQ(exitStatus, 0) << standardError;
    EXPECT_NE(standardError.find("has no Sound folder"), std::string::npos) << standardError;
    const std::string log = ReadFile(out / "events.csv");
    EXPECT_NE(log.find(",radio,message,Soundlib-Fehler,\"Sound-File ungueltig\n\""), std::string::npos) << log;
    EXPECT_EQ(log.find(",sound,"), std::string::npos) << "nothing is played";
    EXPECT_EQ(log.find(",callout,"), std::string::npos);
}

// Clicks at the gauges' own pixels: the TEST button and the NAV1 transfer
// switch, wherever the panel puts the ADI and the radio stack.
constexpr const char* kGaugeClicks =
    "duration 3\n"
    "at 0 altitude 1200 ground 0 decision-height 200 airspeed 150 target-speed 150 nav-signal 1 gs-signal 1\n"
    "click 1.0 adi 37 217\n"
    "click 2.0 radio 229 442\n";

TEST_F(Run, ThePackagedPanelFileFliesWithClicksOnTheGaugesOwnPixels) {
    const fs::path scenario = Scenario(kGaugeClicks);
    Bench("--panel " + std::string(PACKAGED_PANEL) + " --scenario " + scenario.string() + " --out " + out.string());
    ASSERT_EQ(exitStatus, 0) << standardError;
    EXPECT_NE(standardError.find("packaging/panel.cfg: the bench takes each window's size_mm, file, position, title "
                                 "and gauge lines; it leaves alone visible, ident\n"),
              std::string::npos)
        << standardError;
    const std::string log = ReadFile(out / "events.csv");
    // The ADI's window comes first at (0, 16), below the strip of its title;
    // the radio stack's 276 + 12 pixels right of it.
    EXPECT_NE(log.find("1.000,18,adi,click,\"37,233\",handler returned"), std::string::npos) << log;
    EXPECT_NE(log.find("2.000,36,radio,click,\"517,458\",handler returned"), std::string::npos) << log;
}

TEST_F(Run, APanelFileFaultNamesItsLineAndWritesNothing) {
    struct Case {
        const char* what;
        const char* gaugeLine;
        const char* scenario;
        std::string message;  // after the panel file's or the scenario's name
    };
    const Case cases[] = {
        {"another module's gauge", "Vrex_Blue_ADI!qv737_Radio, 0, 0", kGaugeClicks,
         ":3: " + (fs::path(GAUGES_DIR) / "Vrex_Blue_ADI.so").string() + " holds the gauge 'Vrex_ADI', not 'qv737_Radio'"},
        {"no module of ours", "Vrex_Red_ADI!Vrex_ADI, 0, 0", kGaugeClicks,
         ": none of the panel's gauges is in the gauges folder " + std::string(GAUGES_DIR) + ": Vrex_Red_ADI (line 3; did you mean Vrex_Grey_ADI?)"},
        {"a click outside its gauge", "Vrex_Blue_ADI!Vrex_ADI, 0, 0", "click 1 adi 276 10\n",
         ":1: the click at 276,10 lies outside the adi gauge (276x258)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path panel = folder / "panel.cfg";
        std::ofstream(panel) << "[Window00]\nsize_mm=276,258\ngauge00=" << c.gaugeLine << "\n";
        const fs::path scenario = Scenario(c.scenario);
        Bench("--panel " + panel.string() + " --scenario " + scenario.string() + " --out " + out.string());
        EXPECT_EQ(exitStatus, 1);
        const bool clickFault = c.message.find("click") != std::string::npos;
        EXPECT_NE(standardError.find((clickFault ? scenario : panel).string() + c.message), std::string::npos)
            << standardError;
        EXPECT_FALSE(fs::exists(out));
    }
}

// A click that this panel cannot take is skipped with one note naming its
// line; the others land. The radio stack drawn over the ADI takes the click
// at the TEST button's pixel, as the later line's gauge takes a live click.
TEST_F(Run, ClicksThatCannotLandOnThePanelAreSkippedWithANote) {
    struct Case {
        const char* what;
        const char* window;
        const char* note;         // after the scenario's name
        const char* landedClick;  // the click row that lands, or none
        const char* missedClick;  // a click row that must not be in the log
    };
    const Case cases[] = {
        {"the ADI alone", "size_mm=276,258\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\n",
         ": 1 click skipped: line 4 names the gauge 'radio', which the panel lacks\n", "1.000,18,adi,click,\"37,217\"",
         ",radio,click,"},
        // The simulator finds the gauge in its module by a name in any case.
        {"the ADI alone, its gauge named in other case", "size_mm=276,258\ngauge00=Vrex_Blue_ADI!vrex_adi, 0, 0\n",
         ": 1 click skipped: line 4 names the gauge 'radio', which the panel lacks\n", "1.000,18,adi,click,\"37,217\"",
         ",radio,click,"},
        {"the radio alone", "size_mm=458,1225\ngauge00=qv737_Radio!qv737_Radio, 0, 0\n",
         ": 1 click skipped: line 3 names the gauge 'adi', which the panel lacks\n", "2.000,36,radio,click,\"229,442\"",
         ",adi,click,"},
        {"the radio over the ADI",
         "size_mm=458,1225\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\ngauge01=qv737_Radio!qv737_Radio, 0, 0\n",
         ": 1 click skipped: line 3 clicks on the adi gauge, where the radio gauge takes the click\n",
         "2.000,36,radio,click,\"229,442\"", ",adi,click,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out);
        const fs::path panel = folder / "panel.cfg";
        std::ofstream(panel) << "[Window00]\n" << c.window;
        const fs::path scenario = Scenario(kGaugeClicks);
        Bench("--panel " + panel.string() + " --scenario " + scenario.string() + " --out " + out.string());
        ASSERT_EQ(exitStatus, 0) << standardError;
        EXPECT_NE(standardError.find("gaugebench: note: " + scenario.string() + c.note), std::string::npos)
            << standardError;
        const std::string log = ReadFile(out / "events.csv");
        EXPECT_NE(log.find(c.landedClick), std::string::npos) << log;
        EXPECT_EQ(log.find(c.missedClick), std::string::npos) << log;
    }
}

// The built-in approach clicks both gauges; on a panel with the ADI alone it
// flies with its radio clicks skipped, all named in one note.
TEST_F(Run, TheBuiltInScenarioFliesOnAPanelWithTheAdiAlone) {
    const fs::path panel = folder / "panel.cfg";
    std::ofstream(panel) << "[Window00]\nsize_mm=276,258\ngauge00=Vrex_Blue_ADI!Vrex_ADI, 0, 0\n";
    Bench("--panel " + panel.string() + " --png-rate 0 --preview-rate 0 --out " + out.string());
    ASSERT_EQ(exitStatus, 0) << standardError;
    const size_t note = standardError.find(" clicks skipped: lines ");
    ASSERT_NE(note, std::string::npos) << standardError;
    const std::string line = standardError.substr(note, standardError.find('\n', note) - note);
    EXPECT_NE(line.find(" name the gauge 'radio', which the panel lacks"), std::string::npos) << line;
    EXPECT_EQ(line.find(';'), std::string::npos) << "one reason only: " << line;
    const std::string log = ReadFile(out / "events.csv");
    EXPECT_NE(log.find(",adi,click,"), std::string::npos) << "the ADI's clicks land";
    EXPECT_EQ(log.find(",radio,"), std::string::npos) << log;
}

TEST_F(Run, WithAPanelFileTheModulesComeFromTheFile) {
    const fs::path scenario = Scenario(kGaugeClicks);
    Bench("--panel " + std::string(PACKAGED_PANEL) + " --adi " + (folder / "x.so").string() + " --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_NE(standardError.find("with --panel the file names the modules"), std::string::npos) << standardError;
    EXPECT_FALSE(fs::exists(out));
}

// A run holds its output folder while it flies: a second run into it is
// refused with exit status 2 and leaves the first run's outputs alone. A run
// killed outright leaves nothing that blocks the next.
TEST_F(Run, ASecondRunIntoAnOutputFolderInUseIsRefused) {
    const pid_t first = StartLongFlight(folder / "first-stderr");
    ASSERT_GT(first, 0);
    const std::vector<std::string> firstRunsFiles = Entries(out);

    const fs::path shortFlight = folder / "short.txt";
    std::ofstream(shortFlight) << kShortFlight;
    Bench("--scenario " + shortFlight.string() + " --fps 4 --out " + out.string());
    EXPECT_EQ(exitStatus, 2);
    EXPECT_NE(standardError.find("gaugebench: " + out.string() +
                                 " is in use by another gaugebench run, whose outputs this run would replace"),
              std::string::npos)
        << standardError;
    EXPECT_EQ(Entries(out), firstRunsFiles) << "the second run wrote nothing and removed nothing";

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    Bench("--scenario " + shortFlight.string() + " --fps 4 --out " + out.string());
    EXPECT_EQ(exitStatus, 0) << standardError;
    EXPECT_TRUE(fs::exists(out / "preview.gif"));
}

// The panel file's line names the ADI's module; a skin asked for beside it
// would be silently ignored, so it is refused as a usage fault.
TEST_F(Run, TheAdiSkinWithAPanelFileIsRefused) {
    Bench("--panel " + std::string(PACKAGED_PANEL) + " --adi-skin grey --out " + out.string());
    EXPECT_EQ(exitStatus, 2);
    EXPECT_NE(standardError.find("gaugebench: --adi-skin chooses the standard panel's ADI; with --panel"),
              std::string::npos)
        << standardError;
    EXPECT_FALSE(fs::exists(out));
}

// A flight far longer than the test, stopped by a signal once it flies:
// the run kills its gauges (the ADI removes its shared block), removes every
// unfinished output, leaves an earlier run's output as it was (or removes
// the folder it made), says so and ends with 128 + the signal's number.
TEST_F(Run, AStopSignalEndsTheFlightAtAFrameAndKeepsNothing) {
    const fs::path errors = folder / "stderr";
    const struct {
        int signal;
        const char* name;
        bool earlierRun;  // the folder holds an earlier run's preview
    } rows[] = {{SIGINT, "SIGINT", true}, {SIGTERM, "SIGTERM", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(out);
        fs::remove(errors);  // the previous row's progress is no sign
        if (row.earlierRun) {
            fs::create_directories(out);
            std::ofstream(out / "preview.gif") << "an earlier run's preview";
        }
        const pid_t bench = StartLongFlight(errors);
        ASSERT_GT(bench, 0);
        EXPECT_TRUE(fs::exists(SharedBlock(bench))) << "the ADI holds its block while it flies";
        kill(bench, row.signal);
        int status = 0;
        ASSERT_EQ(waitpid(bench, &status, 0), bench);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + row.signal);

        EXPECT_FALSE(fs::exists(SharedBlock(bench)));
        if (row.earlierRun) {
            EXPECT_EQ(Entries(out), std::vector<std::string>{"preview.gif"}) << "no output and no temporary";
            EXPECT_EQ(ReadFile(out / "preview.gif"), "an earlier run's preview");
        } else {
            EXPECT_FALSE(fs::exists(out)) << "the folder the run made goes with its outputs";
        }
        const std::string said = ReadFile(errors);
        EXPECT_NE(said.find(std::string("gaugebench: stopped by ") + row.name + " at "), std::string::npos) << said;
        EXPECT_NE(said.find("of 3000.0 s of flight; kept nothing: the unfinished outputs are removed, and " +
                            out.string() + " holds what it held before\n"),
                  std::string::npos)
            << said;
    }
}

// A second stop signal close on the first ends the run at once, by the
// signal itself, and still removes the ADI's shared block, which the gauges
// had no time to close. The run is held still while both are sent, so that
// the second cannot come after the first has ended it.
TEST_F(Run, AFastSecondStopSignalStillRemovesTheSharedBlock) {
    const fs::path errors = folder / "stderr";
    const struct {
        int first;
        int second;
        const char* what;
    } rows[] = {{SIGINT, SIGTERM, "Ctrl-C, then SIGTERM"}, {SIGTERM, SIGINT, "SIGTERM, then Ctrl-C"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove(errors);
        const pid_t bench = StartLongFlight(errors);
        ASSERT_GT(bench, 0);
        EXPECT_TRUE(fs::exists(SharedBlock(bench))) << "the ADI holds its block while it flies";
        kill(bench, SIGSTOP);
        kill(bench, row.first);
        kill(bench, row.second);
        kill(bench, SIGCONT);
        int status = 0;
        ASSERT_EQ(waitpid(bench, &status, 0), bench);
        ASSERT_TRUE(WIFSIGNALED(status)) << "ended at once, by a signal; status " << status;
        EXPECT_TRUE(WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM) << WTERMSIG(status);
        EXPECT_FALSE(fs::exists(SharedBlock(bench)));
    }
}

}  // namespace

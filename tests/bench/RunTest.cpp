// `gaugebench run` end to end on the real gauges: a short flight and what it
// writes, and the refusals that write nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bench/run/SoundCatalogue.h"
#include "bench/simulation/Scenario.h"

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

    // Runs gaugebench with the arguments; keeps its exit status and output.
    void Bench(const std::string& arguments) {
        const std::string command = std::string(GAUGEBENCH_PATH) + " run --quiet " + arguments + " > " +
                                    (folder / "stdout").string() + " 2> " + (folder / "stderr").string();
        const int status = std::system(command.c_str());
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        standardOutput = ReadFile(folder / "stdout");
        standardError = ReadFile(folder / "stderr");
    }
    fs::path Scenario(const std::string& text) {
        const fs::path path = folder / "flight.txt";
        std::ofstream(path) << text;
        return path;
    }

    fs::path folder;
    fs::path out;
    int exitStatus = -1;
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
    ASSERT_TRUE(ReadWaveData(std::vector<uint8_t>(wave.begin(), wave.end()), samples));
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

TEST_F(Run, AMissingModuleStopsTheRunBeforeAnythingIsWritten) {
    Bench("--adi " + (folder / "Vrex_Nowhere_ADI.so").string() + " --out " + out.string());
    EXPECT_EQ(exitStatus, 1);
    EXPECT_NE(standardError.find("cannot load the adi gauge: "), std::string::npos) << standardError;
    EXPECT_NE(standardError.find("Vrex_Nowhere_ADI.so"), std::string::npos) << standardError;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Run, AnEmptyPathIsRefusedByName) {
    for (const char* option : {"--out", "--gauges", "--scenario", "--radio", "--adi"}) {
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

}  // namespace

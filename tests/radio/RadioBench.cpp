/*
 * Holds the expected values of the four radio heads and the fixture that runs the built gauge
 * module on the panel host. SetUp makes a working directory with the sound files, then loads and
 * starts the module; TearDown kills and unloads it and goes back to the first directory. In
 * between, a test clicks pixels worked out from kHeads and KnobChildren, runs frames so that the
 * gauge refreshes, and reads back texts, icons and events. Events gather in the host until
 * TakeEvents clears them.
 */
#include "tests/radio/RadioBench.h"

#include "host/SimulatorStart.h"
#include "tests/sound/WavBuilder.h"

using namespace frame;
using namespace host;

namespace radiotest {

// Indexed by Head, so the rows must keep the order of that enum. The offset restores the digit
// that the BCD variable lacks: 0x1800 reads as 1800, plus 10000 is 11800, or 118.00 MHz.
const HeadFacts kHeads[kHeadCount] = {
    {"COMM", 23, 10000, 0x100ab, 0, 0, {kCommLeftWindow, kCommRightWindow}, kCommLever, kBackground,
     {{61, 107, 100, 100}, {298, 107, 100, 100}}, {179, 187, 100, 21}, {0, 0, 0, 0}, {11800, 11900}},
    {"NAV1", 24, 10000, 0x100ac, 0x10132, 26, {kNav1LeftWindow, kNav1RightWindow}, kNav1Lever, kNav1Lamp,
     {{61, 351, 100, 100}, {298, 351, 100, 100}}, {179, 432, 100, 21}, {206, 340, 44, 45}, {10800, 10900}},
    {"NAV2", 27, 10000, 0x100ad, 0x10133, 29, {kNav2LeftWindow, kNav2RightWindow}, kNav2Lever, kNav2Lamp,
     {{61, 594, 100, 100}, {298, 594, 100, 100}}, {179, 677, 100, 21}, {206, 585, 44, 45}, {10800, 10900}},
    {"ADF", 16, 0, 0x100b2, 0x10136, 21, {kAdfLeftWindow, kAdfRightWindow}, kAdfLever, kAdfLamp,
     {{35, 841, 150, 100}, {273, 841, 150, 100}}, {179, 922, 100, 21}, {206, 830, 44, 45}, {414, 353}},
};

// Boxes are relative to the knob. The order counts, because tests also pick children by index. The
// lists are static, so the returned reference stays valid.
const std::vector<KnobChild>& KnobChildren(Head head) {
    static const std::vector<KnobChild> frequencyKnob = {
        {{0, 0, 50, 50}, 1, +100},
        {{0, 50, 50, 50}, 2, -100},
        {{50, 0, 50, 50}, 1, +5},
        {{50, 50, 50, 50}, 2, -5},
    };
    static const std::vector<KnobChild> adfKnob = {
        {{0, 0, 50, 50}, 1, +100},  {{50, 0, 50, 50}, 1, +10},  {{100, 0, 50, 50}, 1, +1},
        {{0, 50, 50, 50}, 2, -100}, {{50, 50, 50, 50}, 2, -10}, {{100, 50, 50, 50}, 2, -1},
    };
    return head == kAdf ? adfKnob : frequencyKnob;
}

// The child's box is relative to its parent. NAV1's left knob at 61, 351 with a child of 50 by 50
// at 0, 0 gives the pixel 86, 376. A child at 0, 0 of the parent's own size gives the parent's
// centre.
Pixel CentreOf(const MouseBox& parent, const MouseBox& child) {
    return Pixel{parent.x + child.x + child.width / 2, parent.y + child.y + child.height / 2};
}

Pixel KnobPixel(Head head, Side side, size_t child) {
    return CentreOf(kHeads[head].knob[side], KnobChildren(head).at(child).box);
}

std::vector<uint8_t> FixtureSamples(const SoundFile& file) {
    constexpr size_t kSamples = 64;  // 16-bit mono, every sample alike
    wavtest::Bytes bytes;
    for (size_t i = 0; i < kSamples; ++i) base::AppendU16(bytes, static_cast<uint16_t>(file.sampleValue));
    return bytes;
}

namespace {

void WriteSoundFiles(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "Sound");
    for (const SoundFile& file : kSoundFiles) {
        const std::filesystem::path path = folder / "Sound" / file.name;
        const wavtest::Bytes wave = wavtest::Riff({wavtest::PcmFormat(), wavtest::Chunk("data", FixtureSamples(file))});
        ASSERT_TRUE(wavtest::WriteFile(path.string(), wave)) << "cannot write " << path.string();
    }
}

}  // namespace

std::string ModulePath(const std::string& skin) { return skin == "grey" ? RADIO_MODULE_GREY : RADIO_MODULE_TAN; }

void RadioGaugeTest::SetUp() {
    // A working directory per test: the gauge opens its sounds relative to
    // it, and tests that run side by side must not share files.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    startDirectory = std::filesystem::current_path();
    workDirectory = startDirectory / "radio_work" / (std::string(test->test_suite_name()) + "." + test->name());
    // Clears what an earlier run of the same test left behind.
    std::filesystem::remove_all(workDirectory);
    std::filesystem::create_directories(workDirectory);
    WriteSoundFiles(workDirectory);
    std::filesystem::current_path(workDirectory);

    StartAsTheSimulator(host);
    // The hook runs after the simulator's start values are set and before the module is loaded, so
    // a test can still change what the gauge finds.
    BeforeStart();
    Result<GaugeId> loaded = host.Load(ModulePath("tan"));
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    gauge = *loaded;
    Status started = host.Start(gauge);
    ASSERT_TRUE(started.ok()) << started.message();
}

void RadioGaugeTest::TearDown() {
    // TearDown also runs after a SetUp that failed, so there may be no gauge to ask. The count is
    // tested first for that reason, and Kill is left to an installed gauge.
    if (host.gaugeCount() > 0 && instance().installed) {
        Status killed = host.Kill(gauge);
        EXPECT_TRUE(killed.ok()) << killed.message();
    }
    host.Unload(gauge);
    std::filesystem::current_path(startDirectory);
}

void RadioGaugeTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Status ran = host.Frame(gauge);
        ASSERT_TRUE(ran.ok()) << ran.message();
    }
}

void RadioGaugeTest::SetAndRefresh(uint32_t variable, int32_t value) {
    host.variables().SetInt(variable, value);
    ElementUpdate();
}

ClickResult RadioGaugeTest::Click(Pixel pixel) { return host.Click(gauge, pixel.x, pixel.y); }

// The cast is unchecked: the element must be one of the text windows. The reference is to the
// gauge's live element, so it shows later refreshes too.
const TextElement& RadioGaugeTest::Window(Element element) const {
    return *reinterpret_cast<const TextElement*>(instance().elements.at(element));
}

std::vector<TriggeredEvent> RadioGaugeTest::TakeEvents() {
    std::vector<TriggeredEvent> events = host.events();
    host.ClearEvents();
    return events;
}

}  // namespace radiotest

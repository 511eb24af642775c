// The radio stack's sounds, heard through the platform library's recorder
// (Linux only): loaded in order through the active window, SwitchThrow on the
// transfer switches, PushButton on the push buttons, GenClick never played,
// all freed in the reverse order.
#include <algorithm>

#include "platform/Audio.h"
#include "platform/posix/PlatformControl.h"
#include "tests/radio/RadioBench.h"

using namespace frame;

namespace radiotest {
namespace {

// Stand in for the window that is active when the gauge is initialized, and
// for the simulator's main window, found by its class.
platform::WindowHandle const kActiveWindow = reinterpret_cast<platform::WindowHandle>(0x5A17);
platform::WindowHandle const kMainWindow = reinterpret_cast<platform::WindowHandle>(0xF598);

class RadioSounds : public RadioGaugeTest {
protected:
    void BeforeStart() override {
        ASSERT_TRUE(platform::SetAudioOutput(platform::AudioOutputKind::Recorder));
        platform::ClearAudioRecording();
        platform::SetActiveWindow(activeWindow);
        platform::RegisterWindowClass("FS98MAIN", kMainWindow);
        platform::SetMessageBoxEcho(false);
        platform::SetMessageBoxHook([this](platform::WindowHandle owner, const std::string& text,
                                           const std::string& caption, uint32_t) {
            messages.push_back({owner, text, caption});
            return 1;
        });
    }

    void TearDown() override {
        RadioGaugeTest::TearDown();
        platform::SetMessageBoxHook(nullptr);
        platform::SetActiveWindow(nullptr);
        platform::RegisterWindowClass("FS98MAIN", nullptr);
    }

    // The buffers a call was made on, each once, in the order of its first such call.
    static std::vector<uint32_t> Buffers(platform::AudioCall call) {
        std::vector<uint32_t> buffers;
        for (const platform::AudioCallRecord& record : platform::RecordedAudioCalls()) {
            if (record.call != call || record.result != 0) continue;
            if (std::find(buffers.begin(), buffers.end(), record.object) == buffers.end()) buffers.push_back(record.object);
        }
        return buffers;
    }

    // The sounds started or restarted so far, by file name.
    static std::vector<std::string> Played() {
        std::vector<std::string> played;
        for (const platform::AudioEvent& event : platform::RecordedAudioEvents()) {
            if (event.kind == platform::AudioEventKind::Stop) continue;
            std::string name = "unknown";
            for (const SoundFile& file : kSoundFiles) {
                if (event.samples != nullptr && *event.samples == FixtureSamples(file)) name = file.name;
            }
            played.push_back(name);
        }
        return played;
    }

    struct Message {
        platform::WindowHandle owner;
        std::string text;
        std::string caption;
    };
    std::vector<Message> messages;
    platform::WindowHandle activeWindow = kActiveWindow;
};

Pixel CentreOfControl(const MouseBox& box) { return CentreOf(box, {0, 0, box.width, box.height}); }

TEST_F(RadioSounds, TransfersThrowTheSwitchButtonsPushAndKnobsAreSilent) {
    EXPECT_TRUE(messages.empty());
    struct Step {
        const char* what;
        Pixel pixel;
        const char* sound;  // null: silent
    };
    const Step script[] = {
        {"COMM transfer", CentreOfControl(kHeads[kComm].transferSwitch), "qvSwitchThrow.wav"},
        {"COMM LEFT knob", KnobPixel(kComm, kLeft, 0), nullptr},
        {"NAV1 push button", CentreOfControl(kHeads[kNav1].pushButton), "qvPushButton.wav"},
        {"ADF RIGHT knob", KnobPixel(kAdf, kRight, 5), nullptr},
        {"transponder knob", CentreOfControl(kTransponderKnobs[2]), nullptr},
        {"ADF transfer", CentreOfControl(kHeads[kAdf].transferSwitch), "qvSwitchThrow.wav"},
        {"NAV2 transfer", CentreOfControl(kHeads[kNav2].transferSwitch), "qvSwitchThrow.wav"},
        {"ADF push button", CentreOfControl(kHeads[kAdf].pushButton), "qvPushButton.wav"},
        {"NAV2 push button", CentreOfControl(kHeads[kNav2].pushButton), "qvPushButton.wav"},
        {"NAV1 transfer", CentreOfControl(kHeads[kNav1].transferSwitch), "qvSwitchThrow.wav"},
    };
    std::vector<std::string> expected;
    double clockSeconds = 0;
    for (const Step& step : script) {
        // A second apart, so every play starts its sound anew.
        platform::SetAudioClock(clockSeconds += 1.0);
        EXPECT_TRUE(Click(step.pixel).hit) << step.what;
        if (step.sound != nullptr) expected.push_back(step.sound);
        EXPECT_EQ(Played(), expected) << "after the " << step.what;
    }
    EXPECT_EQ(std::count(expected.begin(), expected.end(), std::string("qvGenClick.wav")), 0);
}

TEST_F(RadioSounds, LoadedInOrderAndFreedInReverseAtKill) {
    // Each load fills its new buffer before the next load begins.
    const std::vector<uint32_t> created = Buffers(platform::AudioCall::LockBuffer);
    ASSERT_EQ(created.size(), 3u);
    // The first buffer made holds SwitchThrow, the last PushButton.
    platform::SetAudioClock(1.0);
    Click(CentreOfControl(kHeads[kComm].transferSwitch));
    platform::SetAudioClock(2.0);
    Click(CentreOfControl(kHeads[kNav1].pushButton));
    const std::vector<platform::AudioEvent> events = platform::RecordedAudioEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].buffer, created[0]);
    EXPECT_EQ(events[1].buffer, created[2]);

    Status killed = host.Kill(gauge);
    ASSERT_TRUE(killed.ok()) << killed.message();
    EXPECT_EQ(Buffers(platform::AudioCall::ReleaseBuffer), (std::vector<uint32_t>{created[2], created[1], created[0]}));
    EXPECT_EQ(platform::LiveAudioObjects(), 0u);
    EXPECT_EQ(host.AreaAt(gauge, 200, 190), nullptr) << "the mouse areas are gone after kill";
}

// A missing file shows the sound library's message, and a failed play its
// own, both owned by the sound window: the window that was active at
// initialize, or the simulator's main window when none was. The gauge works
// on without the missing sound.
struct SoundWindowCase {
    const char* name;
    platform::WindowHandle active;  // at initialize
    platform::WindowHandle owner;   // of the messages
};
void PrintTo(const SoundWindowCase& row, std::ostream* out) { *out << row.name; }

class RadioSoundsWithoutGenClick : public RadioSounds, public testing::WithParamInterface<SoundWindowCase> {
protected:
    void BeforeStart() override {
        activeWindow = GetParam().active;
        RadioSounds::BeforeStart();
        std::filesystem::remove(workDirectory / "Sound" / "qvGenClick.wav");
    }
};

TEST_P(RadioSoundsWithoutGenClick, MessagesHaveTheSoundWindowAndTheGaugeWorksOn) {
    const platform::WindowHandle owner = GetParam().owner;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].owner, owner);
    EXPECT_EQ(messages[0].caption, "Soundlib-Fehler");
    EXPECT_EQ(messages[0].text, "Sound-File ungueltig\n");
    EXPECT_EQ(Buffers(platform::AudioCall::LockBuffer).size(), 2u);

    platform::SetAudioClock(1.0);
    EXPECT_EQ(Click(CentreOfControl(kHeads[kComm].transferSwitch)).handlerResult, 1u);
    EXPECT_EQ(Played(), std::vector<std::string>{"qvSwitchThrow.wav"});

    platform::FailAudioCall(platform::AudioCall::Play, platform::kAudioErrorBufferLost);
    EXPECT_EQ(Click(CentreOfControl(kHeads[kNav1].pushButton)).handlerResult, 1u);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].caption, "Direct Sound Error");
    EXPECT_EQ(messages[1].owner, owner) << "the window passed to the play";
}

INSTANTIATE_TEST_SUITE_P(Windows, RadioSoundsWithoutGenClick,
                         testing::Values(SoundWindowCase{"active_window", kActiveWindow, kActiveWindow},
                                         SoundWindowCase{"no_active_window", nullptr, kMainWindow}),
                         [](const testing::TestParamInfo<SoundWindowCase>& row) { return row.param.name; });

}  // namespace
}  // namespace radiotest

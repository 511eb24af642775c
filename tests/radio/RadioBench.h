#pragma once
// The radio stack on the panel host, as the gauge tests work it: the built
// module loaded and started in a working directory of the test's own that
// holds the three sound files, the simulated aircraft answering its events,
// and what the tests expect of it, written down from the gauge's tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/PanelHost.h"

// Beside the record, where the comparisons and gtest's printer find them.
namespace host {
inline bool operator==(const TriggeredEvent& a, const TriggeredEvent& b) {
    return a.id == b.id && a.parameter == b.parameter;
}
inline void PrintTo(const TriggeredEvent& event, std::ostream* out) {
    *out << std::hex << "event 0x" << event.id << " (0x" << event.parameter << ")" << std::dec;
}
}  // namespace host

namespace radiotest {

// The chain's elements in drawing order.
enum Element : size_t {
    kBackground,
    kNav1LeftWindow,
    kNav2LeftWindow,
    kCommLeftWindow,
    kAdfLeftWindow,
    kTransponderWindow,
    kNav1RightWindow,
    kNav2RightWindow,
    kCommRightWindow,
    kAdfRightWindow,
    kAdfLever,
    kNav2Lever,
    kNav1Lever,
    kCommLever,
    kNav1Lamp,
    kNav2Lamp,
    kAdfLamp,
    kElementCount,
};

enum Head : size_t { kComm, kNav1, kNav2, kAdf, kHeadCount };
enum Side : size_t { kLeft, kRight };

struct HeadFacts {
    const char* name;
    uint32_t variable;      // the radio's frequency, BCD
    uint32_t offset;        // added to the decoded variable
    uint32_t tuningEvent;
    uint32_t buttonEvent;   // 0: no push button
    uint32_t lampVariable;  // 0: no lamp
    Element window[2];
    Element lever;
    Element lamp;           // kBackground: no lamp
    frame::MouseBox knob[2];
    frame::MouseBox transferSwitch;
    frame::MouseBox pushButton;    // empty: none
    uint32_t frequencyAtLoad[2];
};
extern const HeadFacts kHeads[kHeadCount];

// One child of a knob: its box inside the knob and the step it tunes by.
struct KnobChild {
    frame::MouseBox box;
    int32_t cursor;
    int32_t step;  // signed: up or down
};
const std::vector<KnobChild>& KnobChildren(Head head);

// The centre of a child box of a parent given in gauge pixels.
struct Pixel {
    int32_t x;
    int32_t y;
};
Pixel CentreOf(const frame::MouseBox& parent, const frame::MouseBox& child);
Pixel KnobPixel(Head head, Side side, size_t child);

constexpr frame::MouseBox kTransponderKnobs[4] = {
    {53, 1112, 75, 75}, {143, 1112, 75, 75}, {235, 1112, 75, 75}, {325, 1112, 75, 75}};
constexpr uint32_t kTransponderEvents[4] = {0x10073, 0x10074, 0x10075, 0x10076};

constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;

// The three sound files the gauge loads, each with samples of its own so a
// recording tells them apart.
struct SoundFile {
    const char* name;
    int16_t sampleValue;
};
constexpr SoundFile kSoundFiles[3] = {
    {"qvSwitchThrow.wav", 1111},
    {"qvGenClick.wav", 2222},
    {"qvPushButton.wav", 3333},
};
// The sample bytes of a fixture, as a recorder keeps them.
std::vector<uint8_t> FixtureSamples(const SoundFile& file);

std::string ModulePath(const std::string& skin);

// A started radio stack on the host, in its own working directory.
class RadioGaugeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs update and draw; three frames make exactly one element update.
    void Frames(int count);
    void ElementUpdate() { Frames(3); }
    // Sets a radio variable and lets the gauge refresh from it.
    void SetAndRefresh(uint32_t variable, int32_t value);
    host::ClickResult Click(Pixel pixel);

    const host::GaugeInstance& instance() const { return host.gauge(gauge); }
    std::string Text(Element element) const { return instance().Text(element); }
    const frame::TextElement& Window(Element element) const;
    int32_t IconState(Element element) const { return instance().states.at(element).iconState; }
    double CallbackResult(Element element) const { return instance().states.at(element).values[0]; }
    std::vector<host::TriggeredEvent> TakeEvents();

    // Called before the module starts, for tests that set up the platform.
    virtual void BeforeStart() {}

    std::filesystem::path startDirectory;
    std::filesystem::path workDirectory;
    host::PanelHost host;
    host::GaugeId gauge = 0;
};

}  // namespace radiotest

#pragma once
// A flight for the bench: keyframes in time of what the simulated aircraft
// does, and clicks at a gauge's own pixels or at panel pixels. The text format is described in
// docs/gaugebench.md; ParseScenario reads it and names the file and line of
// the first fault.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace flight {

enum class Quantity : uint8_t {
    // Flight: the scenario's value holds at every frame.
    Altitude,
    Ground,
    Pitch,
    Bank,
    Localizer,
    GlideSlope,
    NavSignal,
    GlideSlopeSignal,
    Airspeed,
    TargetSpeed,
    TurnRate,
    Ball,
    // Settings: they act at their keyframe's time, as the simulator's own
    // changes would; in between, the gauges' events change them.
    Comm,
    Nav1,
    Nav2,
    Adf,
    Transponder,
    Nav1Ident,
    Nav2Ident,
    AdfIdent,
    DecisionHeight,
};
constexpr size_t kQuantityCount = static_cast<size_t>(Quantity::DecisionHeight) + 1;

// How a quantity's value is written.
enum class ValueForm : uint8_t {
    Number,     // a decimal number: 3000, -2.5
    Switch,     // 0 or 1
    Whole,      // a whole number: 200
    Megahertz,  // at most two decimals, kept in 0.01 MHz: 110.30 is 11030
    Code,       // four digits 0 to 7: 1200
};

struct QuantityInfo {
    const char* name;  // as written in a scenario
    const char* unit;  // for messages and the documentation
    ValueForm form;
    bool setting;      // acts at its keyframes only
    bool linear;       // interpolated between keyframes; else held
    double minimum;    // in the form's units (0.01 MHz for frequencies)
    double maximum;
    double initial;    // a flight quantity's value when the scenario names none
};
const QuantityInfo& Info(Quantity quantity);

struct Keyframe {
    double timeSeconds;
    double value;  // frequencies in 0.01 MHz (COMM, NAV) or kHz (ADF); the code as four decimal digits
};

// The label a scenario's clicks give one of our gauges ("radio", "adi"),
// from its gauge name or its module's file name, in any case; empty for any
// other gauge.
std::string OurGaugeLabel(const std::string& gaugeOrModuleName);

struct ScenarioClick {
    double timeSeconds;
    std::string gauge;  // the gauge's label ("radio", "adi"); empty: x, y are panel pixels
    int32_t x;          // the gauge's own pixels, or panel pixels
    int32_t y;
    int line;           // where the scenario asks for it
};

struct Scenario {
    std::string source;  // file name, or "built-in"
    double durationSeconds = 0;
    std::array<std::vector<Keyframe>, kQuantityCount> tracks;
    std::vector<ScenarioClick> clicks;  // in time order

    // The quantity's value at a time: linear or held between keyframes,
    // the first keyframe's value before it, the last one's after it.
    double ValueAt(Quantity quantity, double timeSeconds) const;
    // The setting's keyframe that lies in (fromSeconds, toSeconds], the last
    // such one if several do; false when none does.
    bool SettingChangedIn(Quantity quantity, double fromSeconds, double toSeconds, double& value) const;
};

constexpr double kMaxScenarioSeconds = 3600;

Result<Scenario> ParseScenario(const std::string& text, const std::string& source);

// A scenario file's text and the scenario it holds, its source the path.
struct LoadedScenario {
    std::string text;
    Scenario scenario;
};
// With an empty path, the built-in approach, its source "built-in".
Result<LoadedScenario> LoadScenario(const std::string& path);

// The flight the bench flies when given none: an ILS approach from 3000 feet
// to touchdown with a decision height of 200 feet (flight/scenarios/).
const std::string& BuiltInScenarioText();

}  // namespace flight

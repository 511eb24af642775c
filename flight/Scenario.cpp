/*
 * Reads a scenario's text into keyframe tracks and clicks, and answers what a quantity is at a
 * given time. LoadScenario fetches the text and ParseScenario hands it to a Parser, which takes it
 * line by line, checks each value against the quantity table and stops at the first fault. Finish
 * then settles the duration, checks the clicks against it and sorts them. ValueAt and
 * SettingChangedIn rest on what the parser ensures: the times in each track strictly rise, and the
 * quantity table is in the order of the Quantity enum.
 */
#include "flight/Scenario.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "flight/text/EchoedText.h"
#include "flight/text/LowerCase.h"
#include "flight/text/NumberText.h"
#include "flight/text/TextFile.h"

namespace flight {

namespace {

constexpr QuantityInfo kQuantities[] = {
    {"altitude", "feet above sea level", ValueForm::Number, false, true, -2000, 60000, 0},
    {"ground", "feet above sea level", ValueForm::Number, false, true, -2000, 30000, 0},
    {"pitch", "degrees, nose up positive", ValueForm::Number, false, true, -90, 90, 0},
    {"bank", "degrees, right wing down positive", ValueForm::Number, false, true, -180, 180, 0},
    {"localizer", "deviation", ValueForm::Number, false, true, -1000, 1000, 0},
    {"glideslope", "deviation", ValueForm::Number, false, true, -1000, 1000, 0},
    {"nav-signal", "0 or 1", ValueForm::Switch, false, false, 0, 1, 0},
    {"gs-signal", "0 or 1", ValueForm::Switch, false, false, 0, 1, 0},
    {"airspeed", "knots", ValueForm::Number, false, true, 0, 1000, 0},
    {"target-speed", "knots", ValueForm::Number, false, true, 0, 1000, 0},
    {"turn-rate", "rate-of-turn units", ValueForm::Number, false, true, -5000, 5000, 0},
    {"ball", "inclinometer units", ValueForm::Number, false, true, -1000, 1000, 0},
    {"comm", "MHz", ValueForm::Megahertz, true, false, 11800, 13699, 0},
    {"nav1", "MHz", ValueForm::Megahertz, true, false, 10800, 11799, 0},
    {"nav2", "MHz", ValueForm::Megahertz, true, false, 10800, 11799, 0},
    {"adf", "kHz", ValueForm::Whole, true, false, 100, 999, 0},
    {"transponder", "code", ValueForm::Code, true, false, 0, 7777, 0},
    {"nav1-ident", "lamp, 0 or 1", ValueForm::Switch, true, false, 0, 1, 0},
    {"nav2-ident", "lamp, 0 or 1", ValueForm::Switch, true, false, 0, 1, 0},
    {"adf-ident", "lamp, 0 or 1", ValueForm::Switch, true, false, 0, 1, 0},
    {"decision-height", "feet", ValueForm::Whole, true, false, 0, 5000, 0},
};
// Catches a missing or extra row, but not two rows swapped.
static_assert(sizeof kQuantities / sizeof kQuantities[0] == kQuantityCount, "one row per quantity");

const QuantityInfo* FindQuantity(const std::string& name) {
    for (const QuantityInfo& info : kQuantities) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

// A gauge's label: a word that cannot be taken for a pixel.
bool IsGaugeLabel(const std::string& word) {
    // word[0] relies on the word not being empty, which holds for words split by Words. The cast
    // is needed because isalpha is undefined for a negative char.
    return std::isalpha(static_cast<unsigned char>(word[0])) != 0 &&
           std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-'; });
}

// Splits at any run of white space, so no word is empty, and a blank line gives no words at all.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The whole word has to be used up: "12x" stops at the x and fails, as do an empty word, a leading
// plus and a number too large for 64 bits. Since value may have been written even then, callers go
// by the result.
bool ParseWhole(const std::string& word, int64_t& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

// The value as written in the quantity's form, or an error message.
Result<double> ParseValue(const QuantityInfo& info, const std::string& word) {
    const std::string what = std::string(info.name) + " takes ";
    switch (info.form) {
        case ValueForm::Number: {
            double value = 0;
            if (!ParseDecimal(word, value)) return Error{what + "a number (" + info.unit + "), not " + QuotedText(word)};
            return value;
        }
        case ValueForm::Switch:
            // Compared as text, so "1.0" or "01" is refused although it equals 1.
            if (word != "0" && word != "1") return Error{what + "0 or 1, not " + QuotedText(word)};
            return word == "1" ? 1.0 : 0.0;
        case ValueForm::Whole: {
            int64_t value = 0;
            if (!ParseWhole(word, value)) return Error{what + "a whole number (" + info.unit + "), not " + QuotedText(word)};
            return static_cast<double>(value);
        }
        case ValueForm::Megahertz: {
            // Digits, a point and at most two decimals: kept exactly in 0.01 MHz.
            const size_t point = word.find('.');
            // Without a point, find gives npos and substr takes the whole word, so "110" reads as
            // 110 MHz with no decimals.
            const std::string whole = word.substr(0, point);
            std::string decimals = point == std::string::npos ? "" : word.substr(point + 1);
            int64_t megahertz = 0;
            int64_t hundredths = 0;
            const bool digitsOnly = std::all_of(decimals.begin(), decimals.end(), [](char c) { return c >= '0' && c <= '9'; });
            constexpr int64_t kLargestMegahertz = 1000000;  // far beyond any radio; keeps the sum below in range
            // The order of the tests matters: the length is checked before 2 - decimals.size(),
            // which would wrap around for three decimals. Padding turns the "3" of "110.3" into
            // "30", giving 110 * 100 + 30 = 11030; unpadded it would give 11003. digitsOnly keeps
            // out a sign, as in "110.-5", which ParseWhole would take.
            if (!ParseWhole(whole, megahertz) || megahertz < 0 || megahertz > kLargestMegahertz || decimals.size() > 2 ||
                !digitsOnly ||
                (!decimals.empty() && !ParseWhole(decimals.append(2 - decimals.size(), '0'), hundredths))) {
                return Error{what + "a frequency in MHz with at most two decimals, such as 110.30, not " + QuotedText(word)};
            }
            return static_cast<double>(megahertz * 100 + hundredths);
        }
        case ValueForm::Code: {
            // The digits are checked as octal but stored as read in decimal: "1200" becomes 1200
            // and "0021" becomes 21. With exactly four digits, stoi can neither throw nor
            // overflow.
            const bool octal = word.size() == 4 && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '7'; });
            if (!octal) return Error{what + "four digits 0 to 7, such as 1200, not " + QuotedText(word)};
            return static_cast<double>(std::stoi(word));
        }
    }
    return Error{"unknown value form"};
}

// Gives the limits as a scenario writes them, so a frequency's stored 11800 is shown as 118.00.
std::string RangeText(const QuantityInfo& info) {
    if (info.form == ValueForm::Megahertz) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f to %.2f", info.minimum / 100, info.maximum / 100);
        return text;
    }
    return ShownNumber(info.minimum) + " to " + ShownNumber(info.maximum);
}

// Good for one scenario: lines gather in scenario_, and Finish moves it out. The line handlers
// share lineNumber_ for their messages, and each returns at its first fault.
class Parser {
public:
    explicit Parser(std::string source) { scenario_.source = std::move(source); }

    Result<Scenario> Parse(const std::string& text) {
        Status read = ForEachLine(text, scenario_.source, [this](int number, std::string& line) {
            // Kept before the line is handled, since Fail reads it to name the place.
            lineNumber_ = number;
            // Everything from a '#' on is cut off first, so a line holding only a remark has no
            // words and is passed over.
            const std::vector<std::string> words = Words(line.substr(0, line.find('#')));
            return words.empty() ? Ok() : Line(words);
        });
        if (!read) return read.error();
        return Finish();
    }

private:
    // Names the line being read, so it serves only while lines are handled; Finish puts its own
    // prefix together.
    Error Fail(const std::string& message) const {
        return Error{scenario_.source + ":" + std::to_string(lineNumber_) + ": " + message};
    }

    Result<double> Time(const std::string& word) const {
        double seconds = 0;
        if (!ParseDecimal(word, seconds)) return Fail("a time in seconds, not " + QuotedText(word));
        // Both ends are allowed: 0 is the first frame's time, and kMaxScenarioSeconds itself still
        // passes.
        if (seconds < 0 || seconds > kMaxScenarioSeconds) {
            return Fail("time " + EchoedText(word) + " lies outside 0 to " + ShownNumber(kMaxScenarioSeconds) + " seconds");
        }
        return seconds;
    }

    Status Line(const std::vector<std::string>& words) {
        const std::string& keyword = words[0];
        if (keyword == "at") return Keyframes(words);
        if (keyword == "click") return Click(words);
        if (keyword == "duration") return Duration(words);
        return Fail("unknown word " + QuotedText(keyword) + " (a line starts with at, click or duration)");
    }

    // at TIME NAME VALUE [NAME VALUE ...]
    Status Keyframes(const std::vector<std::string>& words) {
        // The keyword, the time and whole pairs always make an even count: 'at 12.5 bank 20' is
        // four words, and a second pair makes six.
        if (words.size() < 4 || words.size() % 2 != 0) {
            return Fail("'at' takes a time and then pairs of a name and a value, e.g. 'at 12.5 bank 20'");
        }
        Result<double> time = Time(words[1]);
        if (!time) return time.error();
        // Order is kept across all quantities, not just within one, and this leaves every track
        // sorted for ValueAt's search. An equal time is fine, so one moment can be spread over
        // several lines.
        if (*time < lastKeyframeSeconds_) {
            return Fail("time " + EchoedText(words[1]) + " comes before the keyframe at " +
                        ShownNumber(lastKeyframeSeconds_) + " seconds; keyframes go in time order");
        }
        lastKeyframeSeconds_ = *time;
        for (size_t i = 2; i < words.size(); i += 2) {
            const QuantityInfo* info = FindQuantity(words[i]);
            if (info == nullptr) return Fail("unknown name " + QuotedText(words[i]) + " (see docs/gaugebench.md for the list)");
            Result<double> value = ParseValue(*info, words[i + 1]);
            // ParseValue knows nothing of files or lines, so its message gets its place here.
            if (!value) return Fail(value.message());
            if (*value < info->minimum || *value > info->maximum) {
                return Fail(std::string(info->name) + " " + EchoedText(words[i + 1]) + " lies outside " + RangeText(*info) + " " +
                            info->unit);
            }
            // info points into kQuantities, so its distance from the start is the quantity's
            // number.
            std::vector<Keyframe>& track = scenario_.tracks[static_cast<size_t>(info - kQuantities)];
            // Looking at the last keyframe is enough, since times never go back. Refusing a second
            // value at the same time also keeps ValueAt from dividing by zero.
            if (!track.empty() && track.back().timeSeconds == *time) {
                return Fail(std::string(info->name) + " is set twice at " + EchoedText(words[1]) + " seconds");
            }
            track.push_back(Keyframe{*time, *value});
        }
        return Ok();
    }

    // click TIME [GAUGE] X Y: at a gauge's own pixel, which lands on that
    // gauge wherever the panel places it; or at a panel pixel.
    Status Click(const std::vector<std::string>& words) {
        // The word count alone tells the two forms apart: five with a gauge, four for a panel
        // pixel.
        if (words.size() != 4 && words.size() != 5) {
            return Fail("'click' takes a time, a gauge and its pixel, e.g. 'click 30 radio 233 402', "
                        "or a time and a panel pixel");
        }
        Result<double> time = Time(words[1]);
        if (!time) return time.error();
        const bool onGauge = words.size() == 5;
        const std::string gauge = onGauge ? words[2] : "";
        if (onGauge && !IsGaugeLabel(gauge)) {
            return Fail("a click's gauge is a name such as radio or adi, not " + QuotedText(gauge));
        }
        // Counted from the end, so the pixel is found with or without a gauge before it.
        const std::string& xWord = words[words.size() - 2];
        const std::string& yWord = words[words.size() - 1];
        int64_t x = 0;
        int64_t y = 0;
        // The upper limit makes the narrowing to int32_t below exact.
        if (!ParseWhole(xWord, x) || !ParseWhole(yWord, y) || x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX) {
            return Fail("a click's pixel is two whole numbers from 0, not " + QuotedText(xWord + " " + yWord));
        }
        // Unlike keyframes, clicks may be written in any time order. The line number goes along
        // because Finish can refuse a click long after its line was read.
        scenario_.clicks.push_back(
            ScenarioClick{*time, gauge, static_cast<int32_t>(x), static_cast<int32_t>(y), lineNumber_});
        return Ok();
    }

    // duration SECONDS
    Status Duration(const std::vector<std::string>& words) {
        if (words.size() != 2) return Fail("'duration' takes one time in seconds");
        // A durationLine_ of 0 stands for no duration so far; Finish reads it the same way.
        if (durationLine_ != 0) return Fail("the duration is given twice (first on line " + std::to_string(durationLine_) + ")");
        Result<double> seconds = Time(words[1]);
        if (!seconds) return seconds.error();
        if (*seconds <= 0) return Fail("the duration must be longer than 0 seconds");
        scenario_.durationSeconds = *seconds;
        durationLine_ = lineNumber_;
        return Ok();
    }

    Result<Scenario> Finish() {
        // Below every time allowed, so that a lone event at 0 seconds still counts as one.
        double lastSeconds = -1;
        for (const auto& track : scenario_.tracks) {
            if (!track.empty()) lastSeconds = std::max(lastSeconds, track.back().timeSeconds);
        }
        for (const ScenarioClick& click : scenario_.clicks) lastSeconds = std::max(lastSeconds, click.timeSeconds);
        if (durationLine_ == 0) {
            // A last event at 30 seconds gives a flight of 32; one at 3599 is held to 3600.
            if (lastSeconds < 0) return Error{scenario_.source + ": the scenario has no keyframe, click or duration"};
            // Without a duration the flight goes on a little past its last event.
            scenario_.durationSeconds = std::min(lastSeconds + 2.0, kMaxScenarioSeconds);
        }
        // The flight's frames lie in [0, duration): a click at or after its end
        // would never be made.
        for (const ScenarioClick& click : scenario_.clicks) {
            // With a duration of 40, a click at 39.9 passes and one at 40 is refused. This runs
            // before the sort, so the fault named is the first in the file's order. Keyframes past
            // the end are accepted, and a linear value still heads towards them.
            if (click.timeSeconds < scenario_.durationSeconds) continue;
            return Error{scenario_.source + ":" + std::to_string(click.line) + ": the click at " +
                         ShownNumber(click.timeSeconds) + " seconds comes at or after the end of the flight at " +
                         ShownNumber(scenario_.durationSeconds) + " seconds" +
                         (durationLine_ != 0 ? " (the duration on line " + std::to_string(durationLine_) + ")" : "")};
        }
        // ScenarioFlight::DueClicks walks the clicks by index and needs them in time order. The
        // sort is stable, so clicks at the same time are made in the order written.
        std::stable_sort(scenario_.clicks.begin(), scenario_.clicks.end(),
                         [](const ScenarioClick& a, const ScenarioClick& b) { return a.timeSeconds < b.timeSeconds; });
        return std::move(scenario_);
    }

    Scenario scenario_;
    int lineNumber_ = 0;
    int durationLine_ = 0;
    double lastKeyframeSeconds_ = 0;
};

}  // namespace

std::string OurGaugeLabel(const std::string& gaugeOrModuleName) {
    struct Label {
        const char* name;  // a gauge's or a module's, lower case
        const char* label;
    };
    static constexpr Label kLabels[] = {
        {"qv737_radio", "radio"}, {"vrex_adi", "adi"}, {"vrex_blue_adi", "adi"}, {"vrex_grey_adi", "adi"}};
    const std::string lower = LowerCase(gaugeOrModuleName);
    // Only the argument is lowered, so a name added to the table has to be lower case to be found.
    const auto known = std::find_if(std::begin(kLabels), std::end(kLabels), [&](const Label& l) { return lower == l.name; });
    return known == std::end(kLabels) ? std::string() : known->label;
}

const QuantityInfo& Info(Quantity quantity) { return kQuantities[static_cast<size_t>(quantity)]; }

double Scenario::ValueAt(Quantity quantity, double timeSeconds) const {
    const std::vector<Keyframe>& track = tracks[static_cast<size_t>(quantity)];
    if (track.empty()) return Info(quantity).initial;
    // Besides holding the first value, this makes sure that the search below never returns
    // begin(), so next - 1 exists.
    if (timeSeconds <= track.front().timeSeconds) return track.front().value;
    // The first keyframe later than the time; the one before it holds or leads.
    const auto next = std::upper_bound(track.begin(), track.end(), timeSeconds,
                                       [](double t, const Keyframe& k) { return t < k.timeSeconds; });
    if (next == track.end()) return track.back().value;
    const Keyframe& before = *(next - 1);
    if (!Info(quantity).linear) return before.value;
    // From 0 at 10 seconds to 30 at 20, the time 12.5 gives t = 0.25 and the value 7.5. At exactly
    // 10 seconds t is 0, since the search looks for a strictly later keyframe, so a keyframe's own
    // value is met exactly.
    const double t = (timeSeconds - before.timeSeconds) / (next->timeSeconds - before.timeSeconds);
    return before.value + t * (next->value - before.value);
}

// The span leaves out its start and includes its end, so spans laid end to end report a keyframe
// in just one of them: at 18 frames a second, one at 0.1 seconds falls between frame 1 (0.056) and
// frame 2 (0.111). When none lies inside, value stays as the caller set it.
bool Scenario::SettingChangedIn(Quantity quantity, double fromSeconds, double toSeconds, double& value) const {
    bool changed = false;
    for (const Keyframe& keyframe : tracks[static_cast<size_t>(quantity)]) {
        if (keyframe.timeSeconds > fromSeconds && keyframe.timeSeconds <= toSeconds) {
            value = keyframe.value;
            changed = true;
        }
    }
    return changed;
}

Result<Scenario> ParseScenario(const std::string& text, const std::string& source) { return Parser(source).Parse(text); }

Result<LoadedScenario> LoadScenario(const std::string& path) {
    // An empty path does not touch the disk, so a failure here comes from reading a named file.
    Result<std::string> text = path.empty() ? Result<std::string>(BuiltInScenarioText()) : ReadTextFile(path);
    if (!text) return text.error();
    Result<Scenario> scenario = ParseScenario(*text, path.empty() ? "built-in" : path);
    if (!scenario) return scenario.error();
    // The text is moved only now, after the parser has read it by reference.
    return LoadedScenario{std::move(*text), std::move(*scenario)};
}

}  // namespace flight

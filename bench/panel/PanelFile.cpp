#include "bench/panel/PanelFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

#include "bench/text/EchoedText.h"

using namespace frame;

namespace {

// Larger than any screen; keeps sums of positions and sizes far from overflow.
constexpr int64_t kLargestPixel = 32767;

std::string Trim(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream stream(text);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(Trim(field));
    if (!text.empty() && text.back() == ',') fields.emplace_back();  // a trailing comma leaves an empty field
    return fields;
}

bool ParseWhole(const std::string& word, int64_t minimum, int32_t& value) {
    int64_t parsed = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, parsed);
    if (word.empty() || error != std::errc() || stop != end || parsed < minimum || parsed > kLargestPixel) return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// "window" and digits, in any case: the sections that place gauges.
bool IsWindowSection(const std::string& name) {
    const std::string lower = LowerCase(name);
    return lower.size() > 6 && lower.compare(0, 6, "window") == 0 &&
           std::all_of(lower.begin() + 6, lower.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsGaugeKey(const std::string& lowerKey) {
    return lowerKey.size() > 5 && lowerKey.compare(0, 5, "gauge") == 0 &&
           std::all_of(lowerKey.begin() + 5, lowerKey.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A module is a file in the gauges folder: a name from the panel file must
// not lead out of it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.front() != '.' &&
           std::none_of(name.begin(), name.end(), [](unsigned char c) { return c == '/' || c == '\\' || c == ':' || c < ' '; });
}

class Parser {
public:
    explicit Parser(std::string source) { file_.source = std::move(source); }

    Result<PanelFile> Parse(std::string text) {
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        std::istringstream lines(text);
        std::string line;
        for (lineNumber_ = 1; std::getline(lines, line); ++lineNumber_) {
            if (line.find('\0') != std::string::npos) return Fail("the line holds a NUL byte; is this a text file?");
            line = Trim(line.substr(0, std::min(line.find("//"), line.find(';'))));
            if (line.empty()) continue;
            if (Status read = line.front() == '[' ? Section(line) : KeyValue(line); !read) return read.error();
        }
        return Finish();
    }

private:
    Error Fail(const std::string& message) const {
        return Error{file_.source + ":" + std::to_string(lineNumber_) + ": " + message};
    }

    void Ignore(const std::string& what) {
        if (std::find(file_.ignored.begin(), file_.ignored.end(), what) == file_.ignored.end()) file_.ignored.push_back(what);
    }

    Status Section(const std::string& line) {
        if (line.back() != ']') return Fail("a section header ends with ']': " + QuotedText(line));
        const std::string name = Trim(line.substr(1, line.size() - 2));
        if (name.empty()) return Fail("a section header names no section");
        const auto [first, added] = sectionLines_.emplace(LowerCase(name), lineNumber_);
        if (!added) return Fail("the section [" + EchoedText(name) + "] appears twice (first on line " + std::to_string(first->second) + ")");
        section_ = name;
        keyLines_.clear();
        inWindow_ = IsWindowSection(name);
        if (inWindow_) {
            file_.windows.push_back(PanelWindow{name, std::nullopt, {}, lineNumber_});
        } else {
            Ignore("[" + name + "]");
        }
        return Ok();
    }

    Status KeyValue(const std::string& line) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) return Fail("expected [section] or key=value, not " + QuotedText(line));
        if (section_.empty()) return Fail(QuotedText(line) + " comes before the first [section]");
        const std::string key = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        if (key.empty()) return Fail("a key=value line names no key: " + QuotedText(line));
        const std::string lowerKey = LowerCase(key);
        const auto [first, added] = keyLines_.emplace(lowerKey, lineNumber_);
        if (!added) {
            return Fail(EchoedText(key) + " appears twice in [" + EchoedText(section_) + "] (first on line " + std::to_string(first->second) + ")");
        }
        if (!inWindow_) return Ok();  // the whole section is noted as left alone
        if (lowerKey == "size_mm") return WindowSize(value);
        if (IsGaugeKey(lowerKey)) return GaugeLine(key, value);
        Ignore(lowerKey);
        return Ok();
    }

    // size_mm=WIDTH,HEIGHT
    Status WindowSize(const std::string& value) {
        const std::vector<std::string> fields = Fields(value);
        Size size{0, 0};
        if (fields.size() != 2 || !ParseWhole(fields[0], 1, size.width) || !ParseWhole(fields[1], 1, size.height)) {
            return Fail("size_mm takes a width and a height, whole numbers from 1 to 32767, such as 276,258; not " + QuotedText(value));
        }
        file_.windows.back().sizeMm = size;
        return Ok();
    }

    // gaugeNN=<module>!<gauge name>, x, y[, width, height]
    Status GaugeLine(const std::string& key, const std::string& value) {
        const std::vector<std::string> fields = Fields(value);
        const std::string form = key + " takes <module>!<gauge name>, x, y[, width, height]";
        if (fields.empty() || fields[0].find('!') == std::string::npos) {
            return Fail(form + "; " + QuotedText(value) + " has no '!' between module and gauge name");
        }
        if (fields.size() != 3 && fields.size() != 5) {
            return Fail(form + "; " + QuotedText(value) + " has " + std::to_string(fields.size()) + " fields");
        }
        const size_t bang = fields[0].find('!');
        PanelGaugeLine gauge{key, Trim(fields[0].substr(0, bang)), Trim(fields[0].substr(bang + 1)), Point{0, 0},
                             std::nullopt, lineNumber_};
        if (!IsPlainFileName(gauge.module)) {
            return Fail("the module " + QuotedText(gauge.module) +
                        " must be a file name in the gauges folder: not empty, no folders, no '..', no drive");
        }
        if (gauge.gaugeName.empty()) return Fail(key + " names no gauge after '!'");
        if (!ParseWhole(fields[1], 0, gauge.position.x) || !ParseWhole(fields[2], 0, gauge.position.y)) {
            return Fail(key + "'s position is two whole numbers from 0 to 32767, not " + QuotedText(fields[1] + ", " + fields[2]));
        }
        if (fields.size() == 5) {
            Size size{0, 0};
            if (!ParseWhole(fields[3], 1, size.width) || !ParseWhole(fields[4], 1, size.height)) {
                return Fail(key + "'s size is two whole numbers from 1 to 32767, not " + QuotedText(fields[3] + ", " + fields[4]));
            }
            gauge.size = size;
        }
        file_.windows.back().gauges.push_back(std::move(gauge));
        return Ok();
    }

    Result<PanelFile> Finish() {
        bool anyGauge = false;
        for (const PanelWindow& window : file_.windows) {
            if (window.gauges.empty()) continue;
            anyGauge = true;
            if (!window.sizeMm) {
                return Error{file_.source + ":" + std::to_string(window.line) + ": [" + window.section +
                             "] places gauges but has no size_mm, which the bench lays its windows out by"};
            }
        }
        if (!anyGauge) return Error{file_.source + ": the panel file places no gauge (gaugeNN lines in [WindowNN] sections)"};
        return std::move(file_);
    }

    PanelFile file_;
    int lineNumber_ = 0;
    std::string section_;                // as written; empty before the first
    bool inWindow_ = false;
    std::map<std::string, int> sectionLines_;  // lower-case name: its header's line
    std::map<std::string, int> keyLines_;      // the current section's keys
};

}  // namespace

Result<PanelFile> ParsePanelFile(const std::string& text, const std::string& source) { return Parser(source).Parse(text); }

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string IgnoredNote(const PanelFile& file) {
    if (file.ignored.empty()) return {};
    std::string list;
    for (const std::string& what : file.ignored) list += (list.empty() ? "" : ", ") + EchoedText(what);
    return file.source + ": the bench uses the windows' size_mm and gauge lines; it leaves alone " + list;
}

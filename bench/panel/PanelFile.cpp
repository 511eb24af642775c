#include "bench/panel/PanelFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "flight/text/EchoedText.h"
#include "flight/text/LowerCase.h"
#include "flight/text/TextFile.h"

namespace bench {

using namespace flight;

using namespace frame;

namespace {

// Larger than any screen; keeps sums of positions and sizes far from overflow.
constexpr int64_t kLargestPixel = 32767;

// Text cut from a line, with the offset of its first byte in the file.
struct Piece {
    std::string text;
    size_t offset;
};

// `text`, at `offset` in the file, without the blanks around it.
Piece Trimmed(const std::string& text, size_t offset) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    const size_t skipped = static_cast<size_t>(first - text.begin());
    return Piece{first < last ? std::string(first, last) : std::string(), offset + skipped};
}

std::string Trim(const std::string& text) { return Trimmed(text, 0).text; }

// The comma-separated fields of a value, each trimmed; a trailing comma
// leaves an empty field, an empty value none.
std::vector<Piece> Fields(const Piece& value) {
    std::vector<Piece> fields;
    if (value.text.empty()) return fields;
    for (size_t start = 0;;) {
        const size_t comma = std::min(value.text.find(',', start), value.text.size());
        fields.push_back(Trimmed(value.text.substr(start, comma - start), value.offset + start));
        if (comma == value.text.size()) return fields;
        start = comma + 1;
    }
}

// What the simulator's profile reader takes in a number beyond a plain whole
// one, and drops: a leading '+', and the fraction of a decimal number.
struct LenientForm {
    bool plus = false;
    bool fraction = false;
};

// A whole number from `minimum` to kLargestPixel, and nothing else but the
// forms the simulator's reader takes as the number's whole part ("+200",
// "200.0", "-3.5"), which `form` names.
bool ParseWhole(const std::string& word, int64_t minimum, int32_t& value, LenientForm& form) {
    std::string whole = word;
    form.plus = whole.size() > 1 && whole[0] == '+' && std::isdigit(static_cast<unsigned char>(whole[1]));
    if (form.plus) whole.erase(0, 1);
    const size_t point = whole.find('.');
    form.fraction = point != std::string::npos && point > 0 && std::isdigit(static_cast<unsigned char>(whole[point - 1])) &&
                    std::all_of(whole.begin() + static_cast<ptrdiff_t>(point) + 1, whole.end(),
                                [](unsigned char c) { return std::isdigit(c) != 0; });
    if (form.fraction) whole.erase(point);
    int64_t parsed = 0;
    const char* end = whole.data() + whole.size();
    const auto [stop, error] = std::from_chars(whole.data(), end, parsed);
    if (whole.empty() || error != std::errc() || stop != end || parsed < minimum || parsed > kLargestPixel) return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// A gauge line's fields: the name, x, y, width and height. The simulator's
// reader reads no more of a line.
constexpr size_t kGaugeLineFields = 5;

// The lines before `offset`, each line end counted once, CR LF too.
int LinesBefore(const std::string& text, size_t offset) {
    int lines = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= offset || text[i + 1] != '\n'))) ++lines;
    }
    return lines;
}

// A module is a file in the gauges folder, a bitmap one in the panel folder:
// a name from the panel file must not lead out of either.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.front() != '.' &&
           std::none_of(name.begin(), name.end(), [](unsigned char c) { return c == '/' || c == '\\' || c == ':' || c < ' '; });
}

// The digits after a prefix ("window", "gauge"), in any case: "Window07" is 7.
std::optional<int32_t> NumberAfter(const std::string& prefix, const std::string& name) {
    const std::string lower = LowerCase(name);
    if (lower.size() <= prefix.size() || lower.size() > prefix.size() + 9 || lower.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    int32_t number = 0;
    for (size_t i = prefix.size(); i < lower.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return std::nullopt;
        number = number * 10 + (lower[i] - '0');
    }
    return number;
}

bool EndsWithGau(const std::string& name) {
    return name.size() > 4 && LowerCase(name.substr(name.size() - 4)) == ".gau";
}

class Parser {
public:
    explicit Parser(std::string source) { file_.source = std::move(source); }

    Result<PanelFile> Parse(const std::string& text) {
        // DOS's end-of-file byte ends the text for the simulator's reader;
        // the bytes after it stay in the file, unread.
        const size_t endOfFile = text.find(kDosEndOfFile);
        const std::string read = text.substr(0, endOfFile);
        Status lines = ForEachLineSpan(read, file_.source, [this](int number, const LineSpan& span, std::string& line) {
            lineNumber_ = number;
            lineSpan_ = span;
            const Piece content = Trimmed(line.substr(0, std::min(line.find("//"), line.find(';'))), span.offset);
            if (content.text.empty()) return Ok();
            return content.text.front() == '[' ? Section(content.text) : KeyValue(content);
        });
        if (!lines) return lines.error();
        if (endOfFile != std::string::npos) {
            file_.notes.push_back(file_.source + ":" + std::to_string(LinesBefore(text, endOfFile) + 1) +
                                  ": a DOS end-of-file byte (0x1A) ends the file here, for the simulator's reader and the "
                                  "bench; what follows it is left alone");
        }
        return Finish();
    }

private:
    enum class SectionKind { None, Window, Titles, Other };

    std::string Where() const { return file_.source + ":" + std::to_string(lineNumber_) + ": "; }
    Error Fail(const std::string& message) const { return Error{Where() + message}; }

    static constexpr char kDosEndOfFile = '\x1A';

    // A whole number of a line's `what` ("gauge00's x"), read as ParseWhole
    // reads it; a form the simulator's reader takes leniently is a note.
    bool Whole(const std::string& what, const std::string& word, int64_t minimum, int32_t& value) {
        LenientForm form;
        if (!ParseWhole(word, minimum, value, form)) return false;
        if (!form.plus && !form.fraction) return true;
        const std::string dropped = form.fraction ? (form.plus ? "the '+' and the fraction" : "the fraction") : "the '+'";
        file_.notes.push_back(Where() + what + " " + QuotedText(word) + " is read as " + std::to_string(value) +
                              ", as the simulator's reader takes it, without " + dropped + "; a save keeps it as written "
                              "unless it is edited");
        return true;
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
        if (const std::optional<int32_t> number = NumberAfter("window", name)) {
            kind_ = SectionKind::Window;
            file_.windows.push_back(PanelWindow{name, *number, std::nullopt, {}, {}, std::nullopt, {}, lineNumber_, lineSpan_});
        } else if (LowerCase(name) == "window titles") {
            kind_ = SectionKind::Titles;
        } else {
            kind_ = SectionKind::Other;
            Ignore("[" + name + "]");
        }
        return Ok();
    }

    Status KeyValue(const Piece& content) {
        const std::string& line = content.text;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) return Fail("expected [section] or key=value, not " + QuotedText(line));
        if (kind_ == SectionKind::None) return Fail(QuotedText(line) + " comes before the first [section]");
        const std::string key = Trim(line.substr(0, equals));
        const Piece value = Trimmed(line.substr(equals + 1), content.offset + equals + 1);
        if (key.empty()) return Fail("a key=value line names no key: " + QuotedText(line));
        if (kind_ == SectionKind::Other) return Ok();  // the whole section is noted as left alone
        const std::string lowerKey = LowerCase(key);
        const auto [first, added] = keyLines_.emplace(lowerKey, lineNumber_);
        if (!added) {
            file_.notes.push_back(Where() + EchoedText(key) + " appears again in [" + EchoedText(section_) + "] (before on line " +
                                  std::to_string(first->second) + "); the last one counts");
            first->second = lineNumber_;
        }
        if (kind_ == SectionKind::Titles) {
            if (const std::optional<int32_t> number = NumberAfter("window", key)) titles_[*number] = value.text;
            return Ok();
        }
        file_.windows.back().lastLine = lineSpan_;
        if (lowerKey == "size_mm") return WindowSize(value.text);
        if (lowerKey == "file") return Background(value.text);
        if (lowerKey == "position") return Position(value.text);
        if (GaugeKeyNumber(key)) return GaugeLine(key, value);
        Ignore(lowerKey);
        return Ok();
    }

    // size_mm=WIDTH[,HEIGHT]
    Status WindowSize(const std::string& value) {
        const std::vector<Piece> fields = Fields(Piece{value, 0});
        WindowSizeMm size{0, std::nullopt};
        int32_t height = 0;
        if (fields.empty() || fields.size() > 2 || !Whole("size_mm's width", fields[0].text, 1, size.width) ||
            (fields.size() == 2 && !Whole("size_mm's height", fields[1].text, 1, height))) {
            return Fail("size_mm takes a width and perhaps a height, whole numbers from 1 to 32767, such as 515 or 276,258; not " +
                        QuotedText(value));
        }
        if (fields.size() == 2) size.height = height;
        file_.windows.back().sizeMm = size;
        return Ok();
    }

    // file=<bitmap>: a file in the panel folder. A window shows without a
    // bitmap it cannot have, so a name that leads elsewhere is a note.
    Status Background(const std::string& value) {
        PanelWindow& window = file_.windows.back();
        if (!IsPlainFileName(value)) {
            window.background.clear();
            file_.notes.push_back(Where() + "file= names " + QuotedText(value) + ", not a file in the panel folder; [" +
                                  EchoedText(window.section) + "] goes without a bitmap");
            return Ok();
        }
        window.background = value;
        return Ok();
    }

    Status Position(const std::string& value) {
        int32_t position = 0;
        if (!Whole("position", value, 0, position) || position > 8) {
            return Fail("position takes a whole number from 0 (upper left) to 8 (lower right), not " + QuotedText(value));
        }
        file_.windows.back().position = position;
        return Ok();
    }

    // gaugeNN=<module>[!<gauge name>], x, y[, w[, h]]
    Status GaugeLine(const std::string& key, const Piece& value) {
        std::vector<Piece> fields = Fields(value);
        if (fields.size() < 3) {
            const std::string has = fields.empty() ? "nothing follows '='"
                                                   : QuotedText(value.text) + " has " + std::to_string(fields.size()) +
                                                         " field" + (fields.size() == 1 ? "" : "s");
            return Fail(key + " takes <module>[!<gauge name>], x, y[, width[, height]]; " + has);
        }
        if (fields.size() > kGaugeLineFields) {
            const Piece& last = fields[kGaugeLineFields - 1];
            const std::string rest = value.text.substr(last.offset + last.text.size() - value.offset);
            file_.notes.push_back(Where() + key + " has " + std::to_string(fields.size()) + " fields; the simulator's reader "
                                  "reads the first " + std::to_string(kGaugeLineFields) + ", and so does the bench, leaving " +
                                  QuotedText(rest) + " alone");
            fields.resize(kGaugeLineFields);
        }
        const std::string& name = fields[0].text;
        const size_t bang = name.find('!');
        PanelGaugeLine gauge{key, Trim(name.substr(0, bang)), {}, Point{0, 0}, std::nullopt, lineNumber_, lineSpan_, {}, {}};
        for (size_t i = 1; i < fields.size(); ++i) gauge.numbers.push_back(TextSpan{fields[i].offset, fields[i].text.size()});
        if (bang != std::string::npos) {
            gauge.gaugeName = Trim(name.substr(bang + 1));
            if (gauge.gaugeName.empty()) return Fail(key + " names no gauge after '!'");
        }
        if (!IsPlainFileName(gauge.module)) {
            return Fail("the module " + QuotedText(gauge.module) +
                        " must be a file name in the gauges folder: not empty, no folders, no '..', no drive");
        }
        // The simulator adds .gau to the name itself: this line would have it
        // look for <name>.gau.gau and show nothing.
        if (EndsWithGau(gauge.module)) {
            const std::string bare = gauge.module.substr(0, gauge.module.size() - 4);
            return Fail(key + " names the module " + QuotedText(gauge.module) + " with its extension; the simulator adds .gau "
                        "itself and would look for " + EchoedText(gauge.module) + ".gau. Write " + EchoedText(bare) +
                        (bang == std::string::npos ? "" : "!" + EchoedText(gauge.gaugeName)));
        }
        if (!Whole(key + "'s x", fields[1].text, -kLargestPixel, gauge.position.x) ||
            !Whole(key + "'s y", fields[2].text, -kLargestPixel, gauge.position.y)) {
            return Fail(key + "'s position is two whole numbers from -32767 to 32767, not " +
                        QuotedText(fields[1].text + ", " + fields[2].text));
        }
        if (fields.size() >= 4) {
            GaugeLineSize size{0, std::nullopt};
            int32_t height = 0;
            if (!Whole(key + "'s width", fields[3].text, 1, size.width) ||
                (fields.size() == 5 && !Whole(key + "'s height", fields[4].text, 1, height))) {
                const std::string given = fields[3].text + (fields.size() == 5 ? ", " + fields[4].text : "");
                return Fail(key + "'s size is a width and perhaps a height, whole numbers from 1 to 32767, not " + QuotedText(given));
            }
            if (fields.size() == 5) size.height = height;
            gauge.size = size;
        }
        // A key given again replaces its earlier line, as if that were not there.
        std::vector<PanelGaugeLine>& gauges = file_.windows.back().gauges;
        const auto earlier = std::find_if(gauges.begin(), gauges.end(),
                                          [&](const PanelGaugeLine& line) { return SameInAnyCase(line.key, key); });
        if (earlier != gauges.end()) {
            gauge.overridden = std::move(earlier->overridden);
            gauge.overridden.push_back(earlier->span);
            gauges.erase(earlier);
        }
        gauges.push_back(std::move(gauge));
        return Ok();
    }

    // The simulator makes the windows that [Window Titles] lists, from
    // window00 up to the first number missing there, and none after
    // window63. A window with gauges that it would not make is still drawn,
    // with a note, so that the preview shows what the designer wrote.
    void NoteWindowNotMade(const PanelWindow& window) {
        if (sectionLines_.count("window titles") == 0) return;  // a file written for the bench alone
        int32_t firstGap = 0;
        while (firstGap <= kLastWindow && titles_.count(firstGap) != 0) ++firstGap;
        if (window.number < firstGap) return;
        std::string why;
        if (window.number > kLastWindow) {
            why = "the simulator makes no window after " + WindowKey(kLastWindow);
        } else if (titles_.count(window.number) == 0) {
            why = "[Window Titles] has no " + WindowKey(window.number) + " line, so the simulator would not make it";
        } else {
            why = "[Window Titles] lacks " + WindowKey(firstGap) + ", and the simulator makes no window after that gap";
        }
        file_.notes.push_back(file_.source + ":" + std::to_string(window.line) + ": [" + EchoedText(window.section) +
                              "] places gauges, but " + why + "; the bench draws it all the same");
    }
    static constexpr int32_t kLastWindow = 63;
    static std::string WindowKey(int32_t number) { return (number < 10 ? "window0" : "window") + std::to_string(number); }

    Result<PanelFile> Finish() {
        bool anyGauge = false;
        for (PanelWindow& window : file_.windows) {
            if (const auto title = titles_.find(window.number); title != titles_.end()) window.title = title->second;
            if (window.gauges.empty()) continue;
            anyGauge = true;
            NoteWindowNotMade(window);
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
    LineSpan lineSpan_{0, 0, 0};
    std::string section_;                // as written; empty before the first
    SectionKind kind_ = SectionKind::None;
    std::map<std::string, int> sectionLines_;  // lower-case name: its header's line
    std::map<std::string, int> keyLines_;      // the current section's keys: the line of the last
    std::map<int32_t, std::string> titles_;    // [Window Titles]: window number, title
};

}  // namespace

Result<PanelFile> ParsePanelFile(const std::string& text, const std::string& source) { return Parser(source).Parse(text); }


Size ResolveGaugeSize(const std::optional<GaugeLineSize>& asked, Size own) {
    if (!asked) return own;
    if (asked->height) return Size{asked->width, *asked->height};
    if (own.width <= 0) return Size{asked->width, own.height};
    // Rounded to the nearest, in 64 bits: both factors reach 32767.
    const int64_t height = (int64_t{own.height} * asked->width * 2 + own.width) / (int64_t{own.width} * 2);
    return Size{asked->width, static_cast<int32_t>(std::clamp<int64_t>(height, 1, INT32_MAX))};
}

std::string GaugeLineName(const PanelGaugeLine& line) {
    return line.gaugeName.empty() ? line.module : line.module + "!" + line.gaugeName;
}

std::optional<int32_t> GaugeKeyNumber(const std::string& key) { return NumberAfter("gauge", key); }

std::string IgnoredNote(const PanelFile& file) {
    if (file.ignored.empty()) return {};
    std::string list;
    for (const std::string& what : file.ignored) list += (list.empty() ? "" : ", ") + EchoedText(what);
    return file.source + ": the bench takes each window's size_mm, file, position, title and gauge lines; it leaves alone " + list;
}

}  // namespace bench

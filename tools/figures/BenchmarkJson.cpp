/*
 * Reads a benchmark result in one forward pass, with a cursor that the reading methods share and
 * move on. Object and Array handle the punctuation and hand each value to a callback, which must
 * consume exactly that value. The entries of the benchmarks array are first gathered into a map of
 * fields, then AddTime decides whether the entry counts and Keep stores its numbers; everything
 * else is passed over by Skip. The first fault ends the reading and is handed up through each
 * level, so a caller gets either a full set of results or an error.
 */
#include "tools/figures/BenchmarkJson.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <variant>

namespace figures {

namespace {

// A member of a benchmark's entry that the figures use: a string or a number.
using Field = std::variant<std::string, double>;

class JsonReader {
public:
    // Text and source are held by reference, so both must outlive the reader. Nothing sets the
    // cursor back to the start, so a reader serves for one call of Results.
    JsonReader(const std::string& text, const std::string& source) : text_(text), source_(source) {}

    Result<BenchmarkResults> Results() {
        BenchmarkResults results;
        bool found = false;
        Status read = Object([&](const std::string& key) -> Status {
            if (key != "benchmarks") return Skip();
            found = true;
            return Array([&]() -> Status {
                std::map<std::string, Field> fields;
                SkipSpace();
                // Kept before the entry is read, because by the time AddTime finds a field missing
                // the cursor is past the closing brace. Space is skipped first so that the fault
                // names the line of the opening brace.
                const size_t entryAt = at_;
                if (Status entry = Entry(&fields); !entry) return entry;
                return AddTime(fields, entryAt, &results);
            });
        });
        if (!read) return read.error();
        SkipSpace();
        if (at_ != text_.size()) return Fault("text after the result");
        // An empty benchmarks array is accepted and gives empty results; only a missing one is a
        // fault. No line is given, since there is no place in the text to point to.
        if (!found) return Error{source_ + ": no \"benchmarks\" array"};
        return results;
    }

private:
    // The empty object is settled before the loop, so after a comma another key must follow:
    // {"a":1,} fails where the second key is expected.
    template <typename Member>
    Status Object(Member member) {
        if (!Take('{')) return Fault("expected '{'");
        if (Take('}')) return Ok();
        do {
            Result<std::string> key = String();
            if (!key) return key.error();
            if (!Take(':')) return Fault("expected ':'");
            if (Status value = member(*key); !value) return value;
        } while (Take(','));
        return Take('}') ? Ok() : Fault("expected ',' or '}'");
    }

    template <typename Element>
    Status Array(Element element) {
        if (!Take('[')) return Fault("expected '['");
        if (Take(']')) return Ok();
        do {
            if (Status value = element(); !value) return value;
        } while (Take(','));
        return Take(']') ? Ok() : Fault("expected ',' or ']'");
    }

    // One entry of the array: its string and number members, others skipped.
    Status Entry(std::map<std::string, Field>* fields) {
        // The first character decides the type, so space must be skipped before Peek. Nested
        // objects, arrays, true, false and null leave no field behind, but Skip still has to move
        // past them for the next comma to be found.
        return Object([&](const std::string& key) -> Status {
            SkipSpace();
            if (Peek() == '"') {
                Result<std::string> text = String();
                if (!text) return text.error();
                (*fields)[key] = *text;
                return Ok();
            }
            if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) {
                Result<double> number = Number();
                if (!number) return number.error();
                (*fields)[key] = *number;
                return Ok();
            }
            return Skip();
        });
    }

    // Decides which entries stand for a benchmark. Of three repetitions, the single runs carry
    // repetitions 3 and are dropped, and of the aggregates only the median is kept, under its
    // run_name rather than its own name. A benchmark run once is kept under its name. The three
    // required fields and the unit are checked first, so a malformed entry is a fault even if it
    // would have been dropped.
    Status AddTime(const std::map<std::string, Field>& fields, size_t entryAt, BenchmarkResults* results) const {
        const std::string* name = Get<std::string>(fields, "name");
        const double* time = Get<double>(fields, "cpu_time");
        const std::string* unit = Get<std::string>(fields, "time_unit");
        if (name == nullptr || time == nullptr || unit == nullptr) {
            return FaultAt(entryAt, "an entry without its name, cpu_time or time_unit");
        }
        const std::optional<double> scale = NanosecondsPer(*unit);
        if (!scale) return FaultAt(entryAt, "unknown time unit '" + *unit + "'");
        const std::string* runType = Get<std::string>(fields, "run_type");
        const std::string* runName = Get<std::string>(fields, "run_name");
        const std::string* aggregate = Get<std::string>(fields, "aggregate_name");
        const bool repeated = Get<double>(fields, "repetitions") != nullptr && *Get<double>(fields, "repetitions") > 1;
        if (runType != nullptr && *runType == "aggregate") {
            if (aggregate == nullptr || *aggregate != "median") return Ok();
            if (runName == nullptr) return FaultAt(entryAt, "a median without its run_name");
            // The scale turns the time into nanoseconds before it is stored: a cpu_time of 2.5 in
            // us becomes 2500.
            Keep(*runName, *time * *scale, fields, results);
        } else if (!repeated) {
            Keep(*name, *time * *scale, fields, results);
        }
        return Ok();
    }

    // The time under the benchmark's name, every other number of the entry
    // that is not the library's own bookkeeping as a counter.
    static void Keep(const std::string& name, double nanoseconds, const std::map<std::string, Field>& fields,
                     BenchmarkResults* results) {
        static const std::set<std::string> kBookkeeping = {"family_index", "per_family_instance_index", "repetitions",
                                                           "repetition_index", "threads", "iterations", "real_time",
                                                           "cpu_time"};
        (*results)[name] = nanoseconds;
        // Counters are stored as they stand, not scaled by the time unit: a counter bytes of the
        // benchmark Draw goes under Draw@bytes. String fields are left out by the type test.
        for (const auto& [key, field] : fields) {
            if (std::holds_alternative<double>(field) && kBookkeeping.count(key) == 0) {
                (*results)[name + "@" + key] = std::get<double>(field);
            }
        }
    }

    // Null means either that the field is absent or that it has the other type, so a cpu_time
    // written as a string counts as missing. The pointer is into the map and holds only as long as
    // the map does.
    template <typename T>
    static const T* Get(const std::map<std::string, Field>& fields, const std::string& key) {
        auto found = fields.find(key);
        return found == fields.end() ? nullptr : std::get_if<T>(&found->second);
    }

    static std::optional<double> NanosecondsPer(const std::string& unit) {
        if (unit == "ns") return 1.0;
        if (unit == "us") return 1e3;
        if (unit == "ms") return 1e6;
        if (unit == "s") return 1e9;
        return std::nullopt;
    }

    // Moves past one value of whatever kind, calling itself through Object and Array for nested
    // ones. What is skipped must still be well formed, or the reading fails here.
    Status Skip() {
        SkipSpace();
        switch (Peek()) {
            case '{': return Object([this](const std::string&) { return Skip(); });
            case '[': return Array([this]() { return Skip(); });
            case '"': {
                Result<std::string> text = String();
                return text ? Ok() : Status(text.error());
            }
            default: break;
        }
        for (const char* word : {"true", "false", "null"}) {
            // At the end of the text nothing matches, and Number below then reports the fault.
            // Letters trailing a word, as in trueX, are caught by the caller, which expects a
            // comma or a closing bracket next.
            if (text_.compare(at_, std::char_traits<char>::length(word), word) == 0) {
                at_ += std::char_traits<char>::length(word);
                return Ok();
            }
        }
        Result<double> number = Number();
        return number ? Ok() : Status(number.error());
    }

    Result<std::string> String() {
        if (!Take('"')) return Fault("expected a string");
        std::string value;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\') {
                // A backslash as the last character leaves the loop, so that it is reported below
                // as a string without its end.
                if (at_ == text_.size()) break;
                const char escaped = text_[at_++];
                // The two strings run in parallel: the place of the escape letter in the first is
                // the place of its character in the second. For n that is index 5, which holds the
                // line feed.
                const std::string simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
                const size_t which = simple.find(escaped);
                if (escaped == 'u') {
                    // Benchmark names are ASCII; other characters stay escaped.
                    if (at_ + 4 > text_.size()) return Fault("a \\u escape cut short");
                    value += "\\u" + text_.substr(at_, 4);
                    at_ += 4;
                    continue;
                }
                if (which == std::string::npos) return Fault("unknown escape in a string");
                c = meaning[which];
            }
            value += c;
        }
        if (!Take('"')) return Fault("a string without its end");
        return value;
    }

    Result<double> Number() {
        SkipSpace();
        const size_t start = at_;
        while (at_ < text_.size() && std::string("+-.0123456789eE").find(text_[at_]) != std::string::npos) ++at_;
        // The characters are gathered loosely and strtod judges them: it must use up the whole
        // run, so 1-2 is refused because it stops after the 1. An empty run is refused too.
        const std::string digits = text_.substr(start, at_ - start);
        char* end = nullptr;
        const double value = std::strtod(digits.c_str(), &end);
        if (digits.empty() || end != digits.c_str() + digits.size()) return FaultAt(start, "expected a value");
        return value;
    }

    // The zero returned at the end of the text equals none of the characters the callers look for,
    // so they need no bounds test of their own.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    // Skips space even when the character does not match, but consumes only a match. Callers can
    // therefore try one character after another, as Object does with the comma and then the brace.
    bool Take(char c) {
        SkipSpace();
        if (Peek() != c) return false;
        ++at_;
        return true;
    }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) ++at_;
    }

    Error Fault(const std::string& what) const { return FaultAt(at_, what); }

    Error FaultAt(size_t offset, const std::string& what) const {
        const auto end = text_.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text_.size()));
        const long line = 1 + std::count(text_.begin(), end, '\n');
        return Error{source_ + ":" + std::to_string(line) + ": " + what};
    }

    const std::string& text_;
    const std::string& source_;
    size_t at_ = 0;
};

}  // namespace

// The reader lives only for this call, so its references to the arguments hold; the results own
// their strings.
Result<BenchmarkResults> ParseBenchmarkJson(const std::string& text, const std::string& source) {
    return JsonReader(text, source).Results();
}

}  // namespace figures

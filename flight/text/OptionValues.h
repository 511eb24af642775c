#pragma once
// The values that the options of `gaugebench run`, `gaugebench live` and
// `gaugehost trace` take, the one wording of a value they refuse, the
// options themselves and the one reading of a command line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "flight/text/NumberRange.h"

namespace flight {

// "--fps takes a number from 0 to 1000, not '-5'": the value echoed safely,
// an empty one named as such.
std::string RefusedValue(const std::string& option, const std::string& takes, const std::string& value);

// An option that takes a value: what it takes, and how it stores it.
struct ValueOption {
    const char* name;
    std::string takes;
    std::function<bool(const std::string&)> take;
};

// A path, never empty: an empty one would name no file; some options'
// defaults would silently stand in for it, others would end in a
// file-system exception.
ValueOption PathOption(const char* name, const char* takes, std::string& field);
// One of the words that `allowed` knows.
ValueOption WordOption(const char* name, const char* takes, bool (*allowed)(const std::string&), std::string& field);
// A number in the range, stored as the field's type.
template <typename Field>
ValueOption NumberOption(const char* name, const NumberRange& range, Field& field) {
    return {name, RangeText(range), [&field, range](const std::string& value) {
                const std::optional<double> parsed = ParseNumberIn(value, range);
                if (parsed) field = static_cast<Field>(*parsed);
                return parsed.has_value();
            }};
}

// The option of this name, or null.
const ValueOption* FindOption(const std::vector<ValueOption>& options, const std::string& name);

// An option without a value: the field it sets, and to what.
struct FlagOption {
    const char* name;
    bool& field;
    bool value;
};

// Reads the arguments into the options they name: a flag alone, a value
// option with its value after it. "--help" or "-h" ends the reading with
// `help` set, whatever follows. The first fault ends it: an argument that is
// no option, an option without its value, an unknown option, a value the
// option refuses.
Status ReadArguments(const std::vector<std::string>& arguments, const std::vector<FlagOption>& flags,
                     const std::vector<ValueOption>& values, bool& help);

}  // namespace flight

#include "flight/text/OptionValues.h"

#include <algorithm>
#include <cmath>

#include "flight/text/EchoedText.h"
#include "flight/text/NumberText.h"

namespace flight {

std::string RangeText(const NumberRange& range) {
    const std::string number = range.whole ? "a whole number " : "a number ";
    if (range.aboveMinimum) {
        return number + "above " + ShownNumber(range.minimum) + ", up to " + ShownNumber(range.maximum);
    }
    return number + "from " + ShownNumber(range.minimum) + " to " + ShownNumber(range.maximum);
}

std::optional<double> ParseNumberIn(const std::string& text, const NumberRange& range) {
    double value = 0;
    if (!ParseDecimal(text, value)) return std::nullopt;
    const bool inRange = (range.aboveMinimum ? value > range.minimum : value >= range.minimum) && value <= range.maximum;
    if (!inRange || (range.whole && value != std::floor(value))) return std::nullopt;
    return value;
}

std::string RefusedValue(const std::string& option, const std::string& takes, const std::string& value) {
    return option + " takes " + takes + ", not " + (value.empty() ? "an empty text" : QuotedText(value));
}

ValueOption PathOption(const char* name, const char* takes, std::string& field) {
    return {name, takes, [&field](const std::string& value) {
                if (value.empty()) return false;
                field = value;
                return true;
            }};
}

ValueOption WordOption(const char* name, const char* takes, bool (*allowed)(const std::string&), std::string& field) {
    return {name, takes, [&field, allowed](const std::string& value) {
                if (!allowed(value)) return false;
                field = value;
                return true;
            }};
}

const ValueOption* FindOption(const std::vector<ValueOption>& options, const std::string& name) {
    const auto found =
        std::find_if(options.begin(), options.end(), [&](const ValueOption& option) { return name == option.name; });
    return found == options.end() ? nullptr : &*found;
}

Status ReadArguments(const std::vector<std::string>& arguments, const std::vector<FlagOption>& flags,
                     const std::vector<ValueOption>& values, bool& help) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            help = true;
            return Ok();
        }
        const auto flag = std::find_if(flags.begin(), flags.end(), [&](const FlagOption& f) { return option == f.name; });
        if (flag != flags.end()) {
            flag->field = flag->value;
            continue;
        }
        if (option.rfind("--", 0) != 0) return Error{"unknown argument " + QuotedText(option)};
        if (i + 1 >= arguments.size()) return Error{EchoedText(option) + " takes a value"};
        const std::string& value = arguments[++i];
        const ValueOption* found = FindOption(values, option);
        if (!found) return Error{"unknown option " + QuotedText(option)};
        if (!found->take(value)) return Error{RefusedValue(option, found->takes, value)};
    }
    return Ok();
}

}  // namespace flight

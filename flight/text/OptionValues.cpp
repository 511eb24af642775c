/*
 * Reads a command line against two tables, flags and value options. Each value option carries a
 * function that checks a text and stores it in the caller's field, so ReadArguments handles paths,
 * words and numbers alike and words a refusal from the option's own description. Fields are set as
 * the arguments are read: those before a fault keep their new values, and of a repeated option the
 * last one counts.
 */
#include "flight/text/OptionValues.h"

#include <algorithm>

#include "flight/text/EchoedText.h"

namespace flight {

std::string RefusedValue(const std::string& option, const std::string& takes, const std::string& value) {
    return option + " takes " + takes + ", not " + (value.empty() ? "an empty text" : QuotedText(value));
}

ValueOption PathOption(const char* name, const char* takes, std::string& field) {
    // The field is captured by reference, so it must outlive the returned option.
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
    // Points into the caller's vector, so it holds only until that vector is changed or destroyed.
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
            // The member is a reference, so this sets the caller's variable even through a const
            // FlagOption.
            flag->field = flag->value;
            continue;
        }
        if (option.rfind("--", 0) != 0) return Error{"unknown argument " + QuotedText(option)};
        if (i + 1 >= arguments.size()) return Error{EchoedText(option) + " takes a value"};
        // Taken whatever it looks like: -5, or even --help, is a value in this place.
        const std::string& value = arguments[++i];
        const ValueOption* found = FindOption(values, option);
        if (!found) return Error{"unknown option " + QuotedText(option)};
        if (!found->take(value)) return Error{RefusedValue(option, found->takes, value)};
    }
    return Ok();
}

}  // namespace flight

#pragma once
// The callouts an evaluation fired, by name, in the order they play.
#include <string>
#include <vector>

#include "adi/Callouts.h"

namespace aditest {

using Names = std::vector<std::string>;

inline Names FiredNames(adi::FiredCallouts fired) {
    static const char* const kCalloutNames[adi::kCalloutCount] = {"MIN", "2500", "1000", "500", "400", "300", "200",
                                                                  "100", "50",   "40",   "30",  "20",  "10"};
    Names names;
    for (size_t i = 0; i < adi::kCalloutCount; ++i) {
        if ((fired >> i & 1) != 0) names.push_back(kCalloutNames[i]);
    }
    return names;
}

}  // namespace aditest

#pragma once
// Names that compare in any case, as the simulator's file names do (panel
// keys, sections, gauge and module names): each side lowered, byte by byte.
#include <algorithm>
#include <cctype>
#include <string>

namespace flight {

inline std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

inline bool SameInAnyCase(const std::string& a, const std::string& b) { return LowerCase(a) == LowerCase(b); }

}  // namespace flight

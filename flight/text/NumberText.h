#pragma once
// Numbers as the bench reads them from what a user wrote and writes them in
// its messages, alike for the command line and the scenario file.
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace flight {

// The finite number the whole word writes in decimal, such as 18, -0.5 or
// 1e3: no spaces around it, no '+', no hexadecimal.
inline bool ParseDecimal(std::string_view word, double& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// The number in its shortest usual form: 18, 0.1, 1e+06.
inline std::string ShownNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The file lines a message names: "line 4", or "lines 3, 6".
inline std::string LinesText(const std::vector<int>& lines) {
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    return text;
}

}  // namespace flight

#pragma once
// Numbers as the bench writes them in its messages, alike for the command
// line and the scenario file.
#include <sstream>
#include <string>

// The number in its shortest usual form: 18, 0.1, 1e+06.
inline std::string ShownNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

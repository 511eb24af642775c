#pragma once
// Progress of a long run on standard error: one line rewritten in place on a
// terminal, a line per tenth of the flight elsewhere.
#include <chrono>

namespace bench {

class ProgressLine {
public:
    ProgressLine(bool enabled, double totalSeconds);
    void Show(double flownSeconds);
    // Clears the line on a terminal.
    void Done();

private:
    bool enabled_;
    bool interactive_;
    double totalSeconds_;
    int nextPercent_ = 0;
    std::chrono::steady_clock::time_point shown_{};
};

}  // namespace bench

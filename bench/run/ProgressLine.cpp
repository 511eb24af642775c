/*
 * Limits progress output by elapsed time on a terminal and by percentage elsewhere.
 */
#include "bench/run/ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace bench {

ProgressLine::ProgressLine(bool enabled, double totalSeconds)
    : enabled_(enabled), interactive_(isatty(STDERR_FILENO) != 0), totalSeconds_(totalSeconds) {}

void ProgressLine::Show(double flownSeconds) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    const int percent = static_cast<int>(100 * flownSeconds / totalSeconds_);
    if (interactive_ ? now - shown_ < std::chrono::milliseconds(200) : percent < nextPercent_) return;
    shown_ = now;
    if (interactive_) {
        std::fprintf(stderr, "\rgaugebench: flying %.1f s of %.1f s (%d%%) ", flownSeconds, totalSeconds_, percent);
    } else {
        std::fprintf(stderr, "gaugebench: %d%% flown\n", percent);
        // Integer division drops the units, so 37 sets the next line at 40, and 40 sets it at 50.
        nextPercent_ = percent / 10 * 10 + 10;
    }
    std::fflush(stderr);
}

void ProgressLine::Done() {
    // Returns to the line's start and erases to its end, so later messages begin on an empty line.
    if (enabled_ && interactive_) std::fprintf(stderr, "\r\033[K");
}

}  // namespace bench

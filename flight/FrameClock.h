#pragma once
// The simulator's frame clock as every flight keeps it. Frame n stands at
// n / rate seconds, worked out from the whole frame count rather than summed
// step by step, so that times land on keyframes exactly and come out the
// same however long the flight has run.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "flight/text/NumberRange.h"

namespace flight {

// The simulator's frames per second unless told otherwise.
constexpr double kDefaultFrameRate = 18;
// The rates a flight flies at: above 0, up to 1000.
constexpr NumberRange kFrameRates{0, 1000, true, false};

inline double FrameSeconds(uint64_t frame, double frameRate) { return static_cast<double>(frame) / frameRate; }

// The frames a flight of this length is flown in: one at each whole frame
// time from 0, and at least one.
inline uint64_t FrameCount(double durationSeconds, double frameRate) {
    return std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(durationSeconds * frameRate)));
}

}  // namespace flight

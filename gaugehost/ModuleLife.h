#pragma once
// `gaugehost check` and `cycle`: a module's whole life in a host of its own,
// flown through the one flight loop (flight/FlightLoop.h) with the aircraft
// standing at the simulator's start state: loaded, started, a number of
// frames of update and draw, a click in the middle of every mouse area,
// generate phase 0, killed and unloaded.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace gaugehost {

constexpr uint64_t kDefaultLifeFrames = 90;
constexpr uint64_t kDefaultCycles = 1000;
// Allocator and loader noise, far below what a leak of every cycle grows.
constexpr uint64_t kDefaultMemorySlackKiB = 4096;

struct LifeOptions {
    std::vector<std::string> modules;
    uint64_t frames = kDefaultLifeFrames;
    uint64_t times = kDefaultCycles;
    uint64_t memorySlackKiB = kDefaultMemorySlackKiB;
    bool help = false;
};

// The arguments after "check", which takes one module, or "cycle", which
// takes one or more: the modules first, then the options.
Result<LifeOptions> ReadLifeOptions(bool cycle, const std::vector<std::string>& arguments);

struct Life {
    std::string gaugeName;
    size_t elements = 0;
    uint32_t plots = 0;
    size_t events = 0;  // the events the gauge triggered
};

// One whole life of the module; its first fault.
Result<Life> LiveOnce(const std::string& module, uint64_t frames);

}  // namespace gaugehost

// Writes the seeded random flight of the trace comparison for one gauge: a
// descent from above 2500 feet of radio altitude to the ground that passes
// through every callout band (a keyframe above each arming height, the next
// below the threshold), with random attitude, deviations, speeds, signals
// and decision heights on the way, and a click on the middle of every mouse
// area of the gauge, read from its built module.
//
//   trace_flight_writer MODULE LABEL SEED OUT
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "adi/Callouts.h"
#include "adi/UpdateCycle.h"
#include "frame/HostIds.h"
#include "flight/FrameClock.h"
#include "host/PanelHost.h"
#include "platform/posix/PlatformControl.h"

using namespace host;
using namespace frame;

namespace {

// splitmix64: the same numbers from the same seed with any standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from `low` to `high` in steps of 1/100, as a scenario writes it.
    std::string Between(int low, int high) {
        const uint64_t steps = static_cast<uint64_t>(high - low) * 100 + 1;
        const auto hundredths = static_cast<int64_t>(low) * 100 + static_cast<int64_t>(Next() % steps);
        const int64_t whole = hundredths / 100;
        const int64_t part = (hundredths < 0 ? -hundredths : hundredths) % 100;
        char text[32];
        std::snprintf(text, sizeof text, "%s%" PRId64 ".%02" PRId64, hundredths < 0 && whole == 0 ? "-" : "", whole, part);
        return text;
    }
    int Whole(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }

private:
    uint64_t state_;
};

constexpr int kGroundFeet = 100;
constexpr double kSecondsPerBand = 2.5;

// The altitude at which the ADI reads `radioAltitudeFeet`.
std::string Altitude(double radioAltitudeFeet) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", radioAltitudeFeet + kGroundFeet + hostvar::kAltitudeAboveWheelsFeet);
    return text;
}

// The ADI's callouts at heights of their own, from the top; the decision
// height's moves with the flight's random decision heights.
std::vector<uint32_t> FixedCalloutFeet() {
    std::vector<uint32_t> feet;
    for (size_t i = 0; i < adi::kCalloutCount; ++i) {
        if (!adi::kCallouts[i].atDecisionHeight) feet.push_back(adi::kCallouts[i].fixedThresholdFeet);
    }
    return feet;
}

// The ADI arms no callout before its start-up count of update calls has
// run, one call a frame at the trace's frame rate: the descent begins at the
// first whole band after that.
double StartSeconds() {
    const double startupSeconds = adi::kStartupCalls / flight::kDefaultFrameRate;
    return std::ceil(startupSeconds / kSecondsPerBand) * kSecondsPerBand;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: trace_flight_writer MODULE LABEL SEED OUT\n");
        return 2;
    }
    const std::string label = argv[2];
    Random random(std::strtoull(argv[3], nullptr, 10));

    // The mouse areas, from the module's install routine.
    platform::SetSharedMemoryNamespace("trace-flight-writer-" + std::to_string(getpid()) + "-");
    std::vector<frame::MouseBox> areas;
    {
        host::PanelHost host;
        Result<host::GaugeId> gauge = host.Load(argv[1]);
        if (!gauge) {
            std::fprintf(stderr, "trace_flight_writer: %s\n", gauge.message().c_str());
            return 1;
        }
        if (Status installed = host.Install(*gauge); !installed) {
            std::fprintf(stderr, "trace_flight_writer: %s\n", installed.message().c_str());
            return 1;
        }
        for (const MouseNode& node : host.gauge(*gauge).mouse->nodes()) {
            if (node.record->kind == kMouseChild) areas.push_back(node.gaugeBox);
        }
        (void)host.Kill(*gauge);
    }

    const std::vector<uint32_t> calloutFeet = FixedCalloutFeet();
    const double startSeconds = StartSeconds();
    const double landing = startSeconds + (static_cast<double>(calloutFeet.size()) + 1) * kSecondsPerBand;
    std::vector<std::pair<double, std::string>> keyframes;  // written in time order
    const auto at = [&keyframes](double seconds, const std::string& pairs) { keyframes.emplace_back(seconds, pairs); };
    at(0, "altitude " + Altitude(2600 + random.Whole(0, 300)) + " ground " + std::to_string(kGroundFeet) +
              " decision-height " + std::to_string(random.Whole(0, 600)));
    double time = startSeconds;
    for (const uint32_t threshold : calloutFeet) {
        // Just above the arming height, then at or a little below the threshold.
        at(time, "altitude " + Altitude(threshold + 1 + random.Whole(0, 100) / 100.0));
        at(time + kSecondsPerBand / 2, "altitude " + Altitude(threshold - random.Whole(0, 100) / 100.0) +
                                           " decision-height " + std::to_string(random.Whole(0, 2600)) + " nav-signal " +
                                           std::to_string(random.Whole(0, 1)) + " gs-signal " +
                                           std::to_string(random.Whole(0, 1)));
        time += kSecondsPerBand;
    }
    at(landing, "altitude " + Altitude(0));
    // Attitude, deviations and speeds beyond every pointer's limits now and then.
    for (double seconds = 0; seconds <= landing; seconds += 0.75) {
        at(seconds, "pitch " + random.Between(-60, 60) + " bank " + random.Between(-90, 90) + " localizer " +
                        random.Between(-160, 160) + " glideslope " + random.Between(-160, 160));
        at(seconds, "airspeed " + random.Between(100, 200) + " target-speed " + random.Between(100, 200) +
                        " turn-rate " + random.Between(-700, 700) + " ball " + random.Between(-160, 160));
    }
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::FILE* out = std::fopen(argv[4], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "trace_flight_writer: cannot write %s\n", argv[4]);
        return 1;
    }
    std::fprintf(out, "# A random flight through every callout band to the ground (seed %s), written by\n"
                      "# trace_flight_writer for the gauge \"%s\".\nduration %.2f\n",
                 argv[3], label.c_str(), landing + 2);
    for (const auto& [seconds, pairs] : keyframes) std::fprintf(out, "at %.2f %s\n", seconds, pairs.c_str());
    // Every mouse area once, spread over the flight.
    const double step = landing / (areas.size() + 1);
    for (size_t i = 0; i < areas.size(); ++i) {
        std::fprintf(out, "click %.2f %s %d %d\n", (i + 1) * step, label.c_str(), areas[i].x + areas[i].width / 2,
                     areas[i].y + areas[i].height / 2);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

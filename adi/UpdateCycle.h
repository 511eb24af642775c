#pragma once
// The ADI's steps on every update call and, every third call, its flag steps:
// start-up gate, self-test and DH-light counters, radio altitude and speed
// deviation, and which warning flags show.
#include "adi/AdiState.h"

namespace adi {

constexpr uint32_t kStartupCalls = 30;   // callouts arm from then on
constexpr uint32_t kTestCalls = 36;      // the test ends at this call after the click
constexpr uint32_t kDhHoldCalls = 18;    // the held DH light goes out at this call
constexpr uint32_t kDhFlashPhases = 6;

// The stand-alone host variables as one update call reads them.
struct StandAloneReadings {
    double altitudeMetres;                // hostvar::kAltitudeMetres
    double groundElevation256thsMetre;    // hostvar::kGroundElevation256thsMetre
    double subtractedSpeed;               // hostvar::kTargetSpeedKnots
    double speed;                         // hostvar::kAirspeedKnots
};

// Steps before the variables are refreshed: start-up count, test and hold counters.
void StepCounters(AdiState& state);
// Steps after the refresh: speed deviation, radio altitude and the flash phase.
void TakeReadings(AdiState& state, const StandAloneReadings& readings);

struct FlagOutcome {
    bool shown[kWarningFlagCount];
    uint32_t clicks;  // FlagClick plays this many times, one after the other
};

// The flag steps after the block read: takes the navigation signal, decides
// each flag (all four show while the test runs) and counts the clicks due.
FlagOutcome RunFlagSteps(AdiState& state, double glideSlopeSignal, int32_t navSignal);

// The TEST button: starts the self-test, or starts it over.
void StartSelfTest(AdiState& state);

}  // namespace adi

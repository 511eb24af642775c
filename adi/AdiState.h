#pragma once
// The ADI's own state: counters, latches and derived values, plain data that
// the update steps, callbacks and handlers work on.
#include <cstddef>
#include <cstdint>

namespace adi {

// The four red warning flags. The first three follow a signal and click when
// they change; R/T shows only during the self-test.
enum WarningFlag : size_t {
    kGlideSlopeFlag,
    kSpeedDeviationFlag,
    kNavFlag,
    kRateOfTurnFlag,
    kWarningFlagCount,
};
constexpr size_t kAnnouncedFlagCount = 3;  // GLDSLP, SPD DEV, NAV

// What a flag's last click announced.
enum class Announced : uint8_t { kNothing, kHidden, kShown };

constexpr uint32_t kBuiltInDecisionHeightFeet = 500;

struct AdiState {
    uint32_t decisionHeightFeet = kBuiltInDecisionHeightFeet;  // from the shared block at every read
    double radioAltitudeFeet = 0.0;  // may be negative
    double speedDeviation = 0.0;     // variable 61 minus variable 116
    bool speedOutOfRange = false;    // left by the speed pointer's last evaluation
    int32_t navSignal = 0;           // variable 43 at the last flag steps
    uint32_t startupCount = 0;       // update calls since load, held at 30
    bool testActive = false;
    uint32_t testCount = 0;          // update calls since the TEST click
    bool testClicked = false;
    bool dhHold = false;             // DH light held lit after a click on it
    uint32_t dhHoldCount = 0;        // update calls since that click
    bool dhLight = false;
    uint32_t dhFlashCount = 0;       // flash phase, 0 to 5
    Announced lastAnnounced[kAnnouncedFlagCount] = {Announced::kNothing, Announced::kNothing, Announced::kNothing};
};

}  // namespace adi

#pragma once
// What the test gauge declares, shared by the gauge and its tests.
#include <cstdint>

#include "frame/HostIds.h"

namespace testgauge {

// Variables the host knows, borrowed for what the test gauge shows.
constexpr uint32_t kStandAloneVariable = frame::hostvar::kAirspeedKnots;
constexpr uint32_t kTextVariable = frame::hostvar::kCommMegahertzBcd;
constexpr uint32_t kLampVariable = frame::hostvar::kNav1IdentLamp;
constexpr uint32_t kTextChars = 6;

constexpr uint32_t kHookEvent = 0x7000;      // parameter: which hook ran
constexpr uint32_t kQuadrantEvent = 0x7001;  // parameter: which quadrant handler ran
constexpr uint32_t kKnobEvent = frame::hostevent::kStepTransponderThousands;  // carried by a mouse area without handler

enum Hook : uint32_t {
    kBeforeInstall = 1,
    kLoadSounds,
    kAfterVariablesBound,
    kEveryUpdate,
    kBeforeElementUpdate,
    kBeforeKill,
    kFreeSounds,
};

// The defect each fault variant carries.
enum Fault : int {
    kNoFault = 0,
    kWrongModuleId,
    kWrongVersion,
    kUnknownKind,
    kCycle,
    kUnbalancedMouse,
    kMissingBitmap,
    kTextOverrun,
};

}  // namespace testgauge

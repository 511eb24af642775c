#pragma once
// What the test gauge declares, shared by the gauge and its tests.
#include <cstdint>

namespace testgauge {

constexpr uint32_t kStandAloneVariable = 61;
constexpr uint32_t kTextVariable = 23;
constexpr uint32_t kLampVariable = 26;
constexpr uint32_t kTextChars = 6;

constexpr uint32_t kHookEvent = 0x7000;      // parameter: which hook ran
constexpr uint32_t kQuadrantEvent = 0x7001;  // parameter: which quadrant handler ran
constexpr uint32_t kKnobEvent = 0x10073;     // carried by a mouse area without handler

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

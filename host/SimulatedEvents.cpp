#include "host/SimulatedEvents.h"

#include "frame/HostIds.h"

using namespace frame;

namespace host {
namespace {

struct EventEffect {
    uint32_t eventId;
    enum { kSetBcd, kToggleLamp, kStepDigit } action;
    uint32_t variable;
    uint32_t digit;  // transponder digit, 3 = leftmost
};

constexpr EventEffect kEffects[] = {
    {hostevent::kTuneComm, EventEffect::kSetBcd, hostvar::kCommMegahertzBcd, 0},
    {hostevent::kTuneNav1, EventEffect::kSetBcd, hostvar::kNav1MegahertzBcd, 0},
    {hostevent::kTuneNav2, EventEffect::kSetBcd, hostvar::kNav2MegahertzBcd, 0},
    {hostevent::kTuneAdf, EventEffect::kSetBcd, hostvar::kAdfKilohertzBcd, 0},
    {hostevent::kToggleNav1Ident, EventEffect::kToggleLamp, hostvar::kNav1IdentLamp, 0},
    {hostevent::kToggleNav2Ident, EventEffect::kToggleLamp, hostvar::kNav2IdentLamp, 0},
    {hostevent::kToggleAdfIdent, EventEffect::kToggleLamp, hostvar::kAdfIdentLamp, 0},
    {hostevent::kStepTransponderThousands, EventEffect::kStepDigit, hostvar::kTransponderCodeBcd, 3},
    {hostevent::kStepTransponderHundreds, EventEffect::kStepDigit, hostvar::kTransponderCodeBcd, 2},
    {hostevent::kStepTransponderTens, EventEffect::kStepDigit, hostvar::kTransponderCodeBcd, 1},
    {hostevent::kStepTransponderUnits, EventEffect::kStepDigit, hostvar::kTransponderCodeBcd, 0},
};

constexpr uint32_t kTransponderDigits = 8;

}  // namespace

bool ApplyEvent(VariableStore& variables, uint32_t eventId, uint32_t parameter) {
    for (const EventEffect& effect : kEffects) {
        if (effect.eventId != eventId) continue;
        switch (effect.action) {
            case EventEffect::kSetBcd: variables.SetInt(effect.variable, static_cast<int32_t>(parameter)); break;
            case EventEffect::kToggleLamp:
                variables.SetDouble(effect.variable, variables.Number(effect.variable) == 1.0 ? 0.0 : 1.0);
                break;
            case EventEffect::kStepDigit: {
                const auto code = static_cast<uint32_t>(variables.Int(effect.variable));
                const uint32_t shift = 4 * effect.digit;
                const uint32_t digit = ((code >> shift) & 0xF) % kTransponderDigits;
                const uint32_t stepped = (digit + 1) % kTransponderDigits;
                variables.SetInt(effect.variable, static_cast<int32_t>((code & ~(0xFu << shift)) | stepped << shift));
                break;
            }
        }
        return true;
    }
    return false;
}

void SetRadioDefaults(VariableStore& variables) {
    variables.SetInt(hostvar::kCommMegahertzBcd, 0x1800);
    variables.SetInt(hostvar::kNav1MegahertzBcd, 0x0800);
    variables.SetInt(hostvar::kNav2MegahertzBcd, 0x0800);
    variables.SetInt(hostvar::kAdfKilohertzBcd, 0x0414);
    variables.SetInt(hostvar::kTransponderCodeBcd, 0x1200);
    variables.SetDouble(hostvar::kNav1IdentLamp, 0.0);
    variables.SetDouble(hostvar::kNav2IdentLamp, 0.0);
    variables.SetDouble(hostvar::kAdfIdentLamp, 0.0);
}

}  // namespace host

#include "host/SimulatedEvents.h"

namespace simulated {
namespace {

struct EventEffect {
    uint32_t eventId;
    enum { kSetBcd, kToggleLamp, kStepDigit } action;
    uint32_t variable;
    uint32_t digit;  // transponder digit, 3 = leftmost
};

constexpr EventEffect kEffects[] = {
    {0x100ab, EventEffect::kSetBcd, kCommFrequency, 0},
    {0x100ac, EventEffect::kSetBcd, kNav1Frequency, 0},
    {0x100ad, EventEffect::kSetBcd, kNav2Frequency, 0},
    {0x100b2, EventEffect::kSetBcd, kAdfFrequency, 0},
    {0x10132, EventEffect::kToggleLamp, kNav1Ident, 0},
    {0x10133, EventEffect::kToggleLamp, kNav2Ident, 0},
    {0x10136, EventEffect::kToggleLamp, kAdfIdent, 0},
    {0x10073, EventEffect::kStepDigit, kTransponderCode, 3},
    {0x10074, EventEffect::kStepDigit, kTransponderCode, 2},
    {0x10075, EventEffect::kStepDigit, kTransponderCode, 1},
    {0x10076, EventEffect::kStepDigit, kTransponderCode, 0},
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
    variables.SetInt(kCommFrequency, 0x1800);
    variables.SetInt(kNav1Frequency, 0x0800);
    variables.SetInt(kNav2Frequency, 0x0800);
    variables.SetInt(kAdfFrequency, 0x0414);
    variables.SetInt(kTransponderCode, 0x1200);
    variables.SetDouble(kNav1Ident, 0.0);
    variables.SetDouble(kNav2Ident, 0.0);
    variables.SetDouble(kAdfIdent, 0.0);
}

}  // namespace simulated

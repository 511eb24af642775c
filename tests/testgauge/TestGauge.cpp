// A small gauge built only for the host and frame tests. Its hooks report
// themselves to the host as events, so tests see the frame's cadence through
// the host alone. TESTGAUGE_FAULT builds variants with one defect each.
#include <cstddef>

#include "frame/GaugeFrame.h"
#include "tests/testgauge/TestGaugeIds.h"

using namespace frame;

#ifndef TESTGAUGE_FAULT
#define TESTGAUGE_FAULT 0
#endif

namespace {

constexpr int kFault = TESTGAUGE_FAULT;

FailureCondition emptyFailures[] = {{0, 0, 0}};
FailureCondition lampFailures[] = {{1, 3, 0}, {16, 0, 0}, {0, 0, 0}};
SelectionRange textSelections[] = {{4, 0, 2}, {5, 4, 5}, {0, 0, 0}};

uint32_t textCallbacks = 0;
HostVariable standAlone = BindVariable(testgauge::kStandAloneVariable);
HostVariable* const variables[] = {&standAlone};

double GAUGE_CALL TextValue(HostVariable*);
double GAUGE_CALL IconValue(HostVariable* variable) { return variable->value.asDouble; }

extern ElementNode* textNext[];
extern ElementNode* iconNext[];

IconElement lamp = {
    {kFault == testgauge::kUnknownKind ? 3 : kIconElement, kFault == testgauge::kMissingBitmap ? 0x3000 : 0x1000,
     {140, 10}, {0, 0}, {0, 0}, &gaugeDescriptor, nullptr,
     kFault == testgauge::kCycle ? iconNext : nullptr, lampFailures, 0x7, 0, 0},
    BindVariable(testgauge::kLampVariable), &IconValue, {0, 0}, 1.0, 0, 2, {}};

TextElement window = {
    {kTextElement, -1, {10, 10}, {0, 0}, {0, 0}, &gaugeDescriptor, nullptr, textNext, emptyFailures, 0x4, 0, 0},
    {BindVariable(testgauge::kTextVariable), kNoVariable, kNoVariable},
    {0, 0, 0}, &TextValue, {}, nullptr, 0, {100, 30}, {}, 0xFFFFFF, 0x000000, 0xFFFFFF, {},
    "Arial", 400, 1, kTextCentre | kTextVerticalCentre | kTextSingleLine, testgauge::kTextChars, 0, textSelections, {}};

ElementNode* textNext[] = {&lamp.head, nullptr};
ElementNode* backgroundNext[] = {&window.head, nullptr};
ImageElement background = {
    {kImageElement, 255, {0, 0}, {0, 0}, {0, 0}, &gaugeDescriptor, nullptr, backgroundNext, emptyFailures, 0x1, 0, 0},
    nullptr, {}};
ElementNode* iconNext[] = {&background.head, nullptr};
ElementNode* elementList[] = {&background.head, nullptr};

// `prefix` and `count` in six digits at least, cut with its terminator to
// `capacity` bytes, as snprintf's "%s%06u" writes them: a Windows module
// has no C library to format with.
void WriteCount(char* text, size_t capacity, const char* prefix, uint32_t count) {
    char digits[10];
    size_t length = 0;
    do {
        digits[length++] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count != 0 || length < 6);
    size_t at = 0;
    for (; *prefix != '\0' && at + 1 < capacity; ++prefix) text[at++] = *prefix;
    while (length > 0 && at + 1 < capacity) text[at++] = digits[--length];
    text[at] = '\0';
}

double GAUGE_CALL TextValue(HostVariable*) {
    ++textCallbacks;
    // The overrun variant writes past the six characters the window holds.
    WriteCount(window.text, kFault == testgauge::kTextOverrun ? 32 : testgauge::kTextChars + 1,
               kFault == testgauge::kTextOverrun ? "overrun-" : "", textCallbacks);
    return textCallbacks;
}

template <uint32_t kResult>
uint32_t GAUGE_CALL Quadrant(uint32_t, uint32_t) {
    Host().TriggerEvent(testgauge::kQuadrantEvent, kResult);
    return kResult;
}

MouseArea mouseAreas[] = {
    MouseParent({0, 0, 0, 0}),
    MouseParent({61, 351, 100, 100}, 42018),
    MouseChild({0, 0, 50, 50}, kCursorUp, kMouseLeftClick | kMouseLeftRepeat, &Quadrant<1>),
    MouseChild({0, 50, 50, 50}, kCursorDown, kMouseLeftClick | kMouseLeftRepeat, &Quadrant<2>),
    MouseChild({50, 0, 50, 50}, kCursorUp, kMouseLeftClick | kMouseLeftRepeat, &Quadrant<3>),
    MouseChild({50, 50, 50, 50}, kCursorDown, kMouseLeftClick | kMouseLeftRepeat, &Quadrant<4>),
    MouseEndOfParent(),
    MouseParent({10, 100, 30, 30}, 42021),
    MouseEventChild({0, 0, 30, 30}, kCursorUp, kMouseLeftClick, testgauge::kKnobEvent),
    MouseEndOfParent(),
    kFault == testgauge::kUnbalancedMouse ? MouseParent({0, 0, 1, 1}) : MouseEndOfParent(),
    MouseEndOfList(),
};

void Report(uint32_t hook) { Host().TriggerEvent(testgauge::kHookEvent, hook); }

// Variants whose defect lies in records the frame owns are made at load.
struct LoadTimeFault {
    LoadTimeFault() {
        if (kFault == testgauge::kWrongModuleId) Linkage.moduleId = 18;
        if (kFault == testgauge::kWrongVersion) gaugeDescriptor.version = 600;
    }
} loadTimeFault;

}  // namespace

GaugeDescriptor frame::gaugeDescriptor = MakeGaugeDescriptor("test_gauge", elementList, 180);

const GaugeHooks frame::gaugeHooks = {
    mouseAreas,
    variables,
    1,
    [] { Report(testgauge::kBeforeInstall); },
    [] { Report(testgauge::kLoadSounds); },
    [] { Report(testgauge::kAfterVariablesBound); },
    [] { Report(testgauge::kEveryUpdate); },
    [] { Report(testgauge::kBeforeElementUpdate); },
    [] { Report(testgauge::kBeforeKill); },
    [] { Report(testgauge::kFreeSounds); },
};

/*
 * Lays the radio stack's picture out as static data, which the frame receives through
 * radioElementList. Each element below the topmost names a row of chainLinks, and that row holds
 * the address of the next element, so the path runs from the background through the windows and
 * levers to the lamps. Host variables, failure lists and callbacks are tied in as the elements are
 * built. Afterwards the gauge code reaches the windows through FrequencyWindow and
 * TransponderWindow; RefreshRadios recolours the frequency windows that way. The index an element
 * passes and the row naming its successor must agree, or the chain skips or repeats elements.
 */
#include "radio/RadioDisplay.h"

#include "frame/ElementBuilders.h"
#include "frame/HostIds.h"
#include "radio/RadioCallbacks.h"

using namespace frame;

namespace radio {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWindowTextFlags = kTextCentre | kTextVerticalCentre | kTextSingleLine;
constexpr int32_t kFontWeightNormal = 400;
constexpr int32_t kFontCharsetDefault = 1;
// Six characters hold 118.00: three digits, the point and two decimals. A longer text is not cut
// but turned into dashes by PutWindowText.
constexpr uint32_t kFrequencyChars = 6;
// Three digits reach 999 kHz, the top of the ADF tuning range.
constexpr uint32_t kAdfChars = 3;
constexpr uint32_t kTransponderChars = 4;
constexpr Size kFrequencyBox = {129, 33};
constexpr Size kTransponderBox = {129, 56};
constexpr double kIconScale = 1.0;

// Failure lists: failure 1 (action 3) and the head's own radio (action 0).
// Every element that shows a value or a lamp names one; lists are shared.
FailureCondition emptyFailures[] = {{0, 0, 0}};
// The row of zeros closes a list, so emptyFailures is a list without a condition.
FailureCondition commFailures[] = {{1, 3, 0}, {9, 0, 0}, {0, 0, 0}};
FailureCondition navFailures[] = {{1, 3, 0}, {16, 0, 0}, {0, 0, 0}};
FailureCondition adfFailures[] = {{1, 3, 0}, {5, 0, 0}, {0, 0, 0}};
FailureCondition transponderFailures[] = {{1, 3, 0}, {17, 0, 0}, {0, 0, 0}};

// Selection lists: which characters of a text belong to which host selection.
SelectionRange commSelections[] = {{4, 0, 2}, {5, 4, 5}, {0, 0, 0}};
// In 108.50, selection 6 covers characters 0 to 2, the 108, and selection 7 characters 4 and 5,
// the 50; the point at 3 belongs to neither.
SelectionRange nav1Selections[] = {{6, 0, 2}, {7, 4, 5}, {0, 0, 0}};
SelectionRange nav2Selections[] = {{8, 0, 2}, {9, 4, 5}, {0, 0, 0}};
SelectionRange adfSelections[] = {{19, 1, 1}, {20, 2, 2}, {21, 3, 3}, {0, 0, 0}};
// Each of the four code digits has its own selection, from 10 for the first to 13 for the last.
SelectionRange transponderSelections[] = {{10, 0, 0}, {11, 1, 1}, {12, 2, 2}, {13, 3, 3}, {0, 0, 0}};

// The values are matched by position, so their order must follow TextElement. Only the first of
// the three variable slots is bound. For the frequency windows the text colour is just a starting
// value, as RefreshRadios sets foreColor anew.
constexpr TextElement Window(Point position, ElementNode** next, FailureCondition* failures, Size box,
                             uint32_t charCount, uint32_t variableId, ElementCallback callback,
                             SelectionRange* selections) {
    return TextElement{ElementHead(kTextElement, -1, position, {0, 0}, next, failures, kTextWindowImageFlags),
                       {BindVariable(variableId), kNoVariable, kNoVariable},
                       {0, 0, 0},
                       callback,
                       {0, 0, 0},
                       nullptr,
                       0,
                       box,
                       {0, 0},
                       kWhite,
                       kBlack,
                       kWhite,
                       {0, 0, 0, 0, 0, 0, 0},
                       "Arial",
                       kFontWeightNormal,
                       kFontCharsetDefault,
                       kWindowTextFlags,
                       charCount,
                       0,
                       selections,
                       {0, 0}};
}

// A frequency window of a head: its variable, text length and callback
// follow from the head and the side.
template <RadioHeadIndex kHead, Side kSide>
constexpr TextElement HeadWindow(Point position, ElementNode** next, FailureCondition* failures,
                                 SelectionRange* selections) {
    const RadioHeadDefinition& head = kRadioHeads[kHead];
    // ADF counts kilohertz and gets 3 characters; COMM, NAV1 and NAV2 count hundredths of a
    // megahertz and get 6.
    const uint32_t charCount = head.unit == FrequencyUnit::kKilohertz ? kAdfChars : kFrequencyChars;
    // Both sides of a head bind the same variable, the radio's active frequency, so the callback
    // instance is what tells the left text from the right.
    return Window(position, next, failures, kFrequencyBox, charCount, head.radio.variable, &FrequencyText<kHead, kSide>,
                  selections);
}

// The levers show gauge state alone.
constexpr IconElement Lever(Point position, ElementNode** next, ElementCallback callback) {
    // With no variable bound, the choice between bitmaps 0x1000 and 0x1003 rests on the callback.
    return MakeIcon(kLeverBitmap, position, next, emptyFailures, kDrawnImageFlags, kNoVariable, callback, kIconScale);
}

// One callback serves all the lamps; the bound ident variable and the failure list make a lamp
// belong to its radio.
constexpr IconElement Lamp(Point position, ElementNode** next, FailureCondition* failures, uint32_t variableId) {
    return MakeIcon(kLampBitmap, position, next, failures, kLampImageFlags, BindVariable(variableId), &LampState,
                    kIconScale);
}

// chainLinks[i] is the next-list of chain element i, the background being 0;
// declared ahead because every element names the list after it.
extern ElementNode* chainLinks[kRadioElementCount - 1][2];

ImageElement background =
    MakeImage(kBackgroundBitmap, {0, 0}, chainLinks[0], emptyFailures, kBackgroundImageFlags);
// Heads repeat every 245 units downwards: COMM at 48, NAV1 at 293, NAV2 at 538, ADF at 783. Within
// a head the lever sits 139 below the window's top and the lamp 47 below, so NAV1 has them at 432
// and 340. Moving a head means moving all of these together.
TextElement nav1LeftWindow = HeadWindow<kNav1Head, kLeft>({44, 293}, chainLinks[1], navFailures, nav1Selections);
TextElement nav2LeftWindow = HeadWindow<kNav2Head, kLeft>({44, 538}, chainLinks[2], navFailures, nav2Selections);
TextElement commLeftWindow = HeadWindow<kCommHead, kLeft>({44, 48}, chainLinks[3], commFailures, commSelections);
TextElement adfLeftWindow = HeadWindow<kAdfHead, kLeft>({44, 783}, chainLinks[4], adfFailures, adfSelections);
// The transponder has no entry in kRadioHeads, so its box, length, variable and callback are given
// here instead of being derived by HeadWindow.
TextElement transponderWindow =
    Window({164, 1029}, chainLinks[5], transponderFailures, kTransponderBox, kTransponderChars,
           hostvar::kTransponderCodeBcd, &TransponderText, transponderSelections);
TextElement nav1RightWindow = HeadWindow<kNav1Head, kRight>({283, 293}, chainLinks[6], navFailures, nullptr);
TextElement nav2RightWindow = HeadWindow<kNav2Head, kRight>({283, 538}, chainLinks[7], navFailures, nullptr);
TextElement commRightWindow = HeadWindow<kCommHead, kRight>({283, 48}, chainLinks[8], commFailures, commSelections);
TextElement adfRightWindow = HeadWindow<kAdfHead, kRight>({283, 783}, chainLinks[9], adfFailures, adfSelections);
IconElement adfLever = Lever({179, 922}, chainLinks[10], &LeverState<kAdfHead>);
IconElement nav2Lever = Lever({179, 677}, chainLinks[11], &LeverState<kNav2Head>);
IconElement nav1Lever = Lever({179, 432}, chainLinks[12], &LeverState<kNav1Head>);
IconElement commLever = Lever({179, 187}, chainLinks[13], &LeverState<kCommHead>);
IconElement nav1Lamp = Lamp({206, 340}, chainLinks[14], navFailures, hostvar::kNav1IdentLamp);
IconElement nav2Lamp = Lamp({206, 585}, chainLinks[15], navFailures, hostvar::kNav2IdentLamp);
// The null next-list ends the chain. An element added above this one needs a chainLinks row here
// and a higher kRadioElementCount.
IconElement adfLamp = Lamp({206, 830}, nullptr, adfFailures, hostvar::kAdfIdentLamp);

// The chain from the background up: every next-list holds one element.
ElementNode* chainLinks[kRadioElementCount - 1][2] = {
    {&nav1LeftWindow.head, nullptr},  {&nav2LeftWindow.head, nullptr},  {&commLeftWindow.head, nullptr},
    {&adfLeftWindow.head, nullptr},   {&transponderWindow.head, nullptr}, {&nav1RightWindow.head, nullptr},
    {&nav2RightWindow.head, nullptr}, {&commRightWindow.head, nullptr},  {&adfRightWindow.head, nullptr},
    {&adfLever.head, nullptr},        {&nav2Lever.head, nullptr},        {&nav1Lever.head, nullptr},
    {&commLever.head, nullptr},       {&nav1Lamp.head, nullptr},         {&nav2Lamp.head, nullptr},
    {&adfLamp.head, nullptr},
};

// Rows follow RadioHeadIndex and columns Side, not the chain, which starts with NAV1.
TextElement* const frequencyWindows[kRadioHeadCount][2] = {
    {&commLeftWindow, &commRightWindow},
    {&nav1LeftWindow, &nav1RightWindow},
    {&nav2LeftWindow, &nav2RightWindow},
    {&adfLeftWindow, &adfRightWindow},
};

}  // namespace

ElementNode* radioElementList[2] = {&background.head, nullptr};

// The head must be one of the four real ones, as kRadioHeadCount already lies past the table.
TextElement& FrequencyWindow(RadioHeadIndex head, Side side) { return *frequencyWindows[head][side]; }

TextElement& TransponderWindow() { return transponderWindow; }

}  // namespace radio

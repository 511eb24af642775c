#include "radio/RadioDisplay.h"

#include "frame/GaugeFrame.h"
#include "radio/RadioCallbacks.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWindowTextFlags = kTextCentre | kTextVerticalCentre | kTextSingleLine;
constexpr int32_t kFontWeightNormal = 400;
constexpr int32_t kFontCharsetDefault = 1;
constexpr uint32_t kFrequencyChars = 6;
constexpr uint32_t kAdfChars = 3;
constexpr uint32_t kTransponderChars = 4;
constexpr Size kFrequencyBox = {129, 33};
constexpr Size kTransponderBox = {129, 56};
constexpr uint32_t kTransponderVariable = 38;
constexpr uint32_t kNav1LampVariable = 26;
constexpr uint32_t kNav2LampVariable = 29;
constexpr uint32_t kAdfLampVariable = 21;
constexpr uint32_t kNoVariableId = 0;  // the levers show gauge state alone

constexpr int32_t kBackgroundBitmap = 255;
constexpr int32_t kLeverBitmap = 0x1000;  // state 1, lever to the right: 0x1003
constexpr int32_t kLampBitmap = 0x1200;   // state 1, dark lamp: 0x1203
constexpr uint32_t kLeverFlags = kImageHasBitmap | kImageTransparent;
constexpr uint32_t kLampFlags = kImageHasBitmap | kImageTransparent | kImageHostFlag4;

// Failure lists: failure 1 (action 3) and the head's own radio (action 0).
// Every element that shows a value or a lamp names one; lists are shared.
FailureCondition emptyFailures[] = {{0, 0, 0}};
FailureCondition commFailures[] = {{1, 3, 0}, {9, 0, 0}, {0, 0, 0}};
FailureCondition navFailures[] = {{1, 3, 0}, {16, 0, 0}, {0, 0, 0}};
FailureCondition adfFailures[] = {{1, 3, 0}, {5, 0, 0}, {0, 0, 0}};
FailureCondition transponderFailures[] = {{1, 3, 0}, {17, 0, 0}, {0, 0, 0}};

// Selection lists: which characters of a text belong to which host selection.
SelectionRange commSelections[] = {{4, 0, 2}, {5, 4, 5}, {0, 0, 0}};
SelectionRange nav1Selections[] = {{6, 0, 2}, {7, 4, 5}, {0, 0, 0}};
SelectionRange nav2Selections[] = {{8, 0, 2}, {9, 4, 5}, {0, 0, 0}};
SelectionRange adfSelections[] = {{19, 1, 1}, {20, 2, 2}, {21, 3, 3}, {0, 0, 0}};
SelectionRange transponderSelections[] = {{10, 0, 0}, {11, 1, 1}, {12, 2, 2}, {13, 3, 3}, {0, 0, 0}};

constexpr ElementNode Node(ElementKind kind, int32_t bitmapId, Point position, uint32_t imageFlags,
                           FailureCondition* failures, ElementNode** next) {
    return ElementNode{kind, bitmapId, position, {0, 0}, {0, 0}, &gaugeDescriptor, nullptr, next, failures,
                       imageFlags, 0, 0};
}

constexpr TextElement Window(Point position, Size box, uint32_t charCount, uint32_t variableId,
                             ElementCallback callback, FailureCondition* failures, SelectionRange* selections,
                             ElementNode** next) {
    return TextElement{Node(kTextElement, -1, position, kImageHostFlag4, failures, next),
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

constexpr IconElement Icon(int32_t bitmapId, Point position, uint32_t imageFlags, uint32_t variableId,
                           ElementCallback callback, FailureCondition* failures, ElementNode** next) {
    return IconElement{Node(kIconElement, bitmapId, position, imageFlags, failures, next),
                       BindVariable(variableId), callback, {0, 0}, 1.0, 0, 2, {0, 0, 0, 0, 0}};
}

// A frequency window of a head: its variable, text length and callback
// follow from the head and the side.
template <RadioHeadIndex kHead, Side kSide>
constexpr TextElement HeadWindow(Point position, FailureCondition* failures, SelectionRange* selections,
                                 ElementNode** next) {
    const RadioHeadDefinition& head = kRadioHeads[kHead];
    const uint32_t charCount = head.unit == FrequencyUnit::kKilohertz ? kAdfChars : kFrequencyChars;
    return Window(position, kFrequencyBox, charCount, head.variableId, &FrequencyText<kHead, kSide>, failures,
                  selections, next);
}

constexpr IconElement Lever(Point position, ElementCallback callback, ElementNode** next) {
    return Icon(kLeverBitmap, position, kLeverFlags, kNoVariableId, callback, emptyFailures, next);
}

constexpr IconElement Lamp(Point position, uint32_t variableId, FailureCondition* failures, ElementNode** next) {
    return Icon(kLampBitmap, position, kLampFlags, variableId, &LampState, failures, next);
}

// chainLinks[i] is the next-list of chain element i, the background being 0;
// declared ahead because every element names the list after it.
extern ElementNode* chainLinks[kRadioElementCount - 1][2];

ImageElement background = {
    Node(kImageElement, kBackgroundBitmap, {0, 0}, kImageHasBitmap, emptyFailures, chainLinks[0]), nullptr,
    {0, 0, 0, 0}};
TextElement nav1LeftWindow = HeadWindow<kNav1Head, kLeft>({44, 293}, navFailures, nav1Selections, chainLinks[1]);
TextElement nav2LeftWindow = HeadWindow<kNav2Head, kLeft>({44, 538}, navFailures, nav2Selections, chainLinks[2]);
TextElement commLeftWindow = HeadWindow<kCommHead, kLeft>({44, 48}, commFailures, commSelections, chainLinks[3]);
TextElement adfLeftWindow = HeadWindow<kAdfHead, kLeft>({44, 783}, adfFailures, adfSelections, chainLinks[4]);
TextElement transponderWindow = Window({164, 1029}, kTransponderBox, kTransponderChars, kTransponderVariable,
                                       &TransponderText, transponderFailures, transponderSelections, chainLinks[5]);
TextElement nav1RightWindow = HeadWindow<kNav1Head, kRight>({283, 293}, navFailures, nullptr, chainLinks[6]);
TextElement nav2RightWindow = HeadWindow<kNav2Head, kRight>({283, 538}, navFailures, nullptr, chainLinks[7]);
TextElement commRightWindow = HeadWindow<kCommHead, kRight>({283, 48}, commFailures, commSelections, chainLinks[8]);
TextElement adfRightWindow = HeadWindow<kAdfHead, kRight>({283, 783}, adfFailures, adfSelections, chainLinks[9]);
IconElement adfLever = Lever({179, 922}, &LeverState<kAdfHead>, chainLinks[10]);
IconElement nav2Lever = Lever({179, 677}, &LeverState<kNav2Head>, chainLinks[11]);
IconElement nav1Lever = Lever({179, 432}, &LeverState<kNav1Head>, chainLinks[12]);
IconElement commLever = Lever({179, 187}, &LeverState<kCommHead>, chainLinks[13]);
IconElement nav1Lamp = Lamp({206, 340}, kNav1LampVariable, navFailures, chainLinks[14]);
IconElement nav2Lamp = Lamp({206, 585}, kNav2LampVariable, navFailures, chainLinks[15]);
IconElement adfLamp = Lamp({206, 830}, kAdfLampVariable, adfFailures, nullptr);

// The chain from the background up: every next-list holds one element.
ElementNode* chainLinks[kRadioElementCount - 1][2] = {
    {&nav1LeftWindow.head, nullptr},  {&nav2LeftWindow.head, nullptr},  {&commLeftWindow.head, nullptr},
    {&adfLeftWindow.head, nullptr},   {&transponderWindow.head, nullptr}, {&nav1RightWindow.head, nullptr},
    {&nav2RightWindow.head, nullptr}, {&commRightWindow.head, nullptr},  {&adfRightWindow.head, nullptr},
    {&adfLever.head, nullptr},        {&nav2Lever.head, nullptr},        {&nav1Lever.head, nullptr},
    {&commLever.head, nullptr},       {&nav1Lamp.head, nullptr},         {&nav2Lamp.head, nullptr},
    {&adfLamp.head, nullptr},
};

TextElement* const frequencyWindows[kRadioHeadCount][2] = {
    {&commLeftWindow, &commRightWindow},
    {&nav1LeftWindow, &nav1RightWindow},
    {&nav2LeftWindow, &nav2RightWindow},
    {&adfLeftWindow, &adfRightWindow},
};

}  // namespace

ElementNode* radioElementList[2] = {&background.head, nullptr};

TextElement& FrequencyWindow(RadioHeadIndex head, Side side) { return *frequencyWindows[head][side]; }

TextElement& TransponderWindow() { return transponderWindow; }

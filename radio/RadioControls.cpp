#include "radio/RadioControls.h"

#include <iterator>
#include <utility>

#include "frame/GaugeFrame.h"
#include "frame/HostIds.h"
#include "radio/RadioSounds.h"
#include "radio/RadioState.h"
#include "radio/Tuning.h"

using namespace frame;

namespace radio {
namespace {

constexpr uint32_t kTransponderHelp = 42021;
constexpr uint32_t kKnobEvents = kMouseLeftClick | kMouseLeftRepeat;

// One child area of a knob: where it lies in the knob and what it does.
struct KnobChild {
    MouseBox box;
    TuningDirection direction;
    uint32_t step;
};

// COMM and NAV: left half whole megahertz, right half 50 kHz.
constexpr KnobChild kFrequencyKnob[] = {
    {{0, 0, 50, 50}, TuningDirection::kUp, 100},
    {{0, 50, 50, 50}, TuningDirection::kDown, 100},
    {{50, 0, 50, 50}, TuningDirection::kUp, 5},
    {{50, 50, 50, 50}, TuningDirection::kDown, 5},
};

// ADF: 100, 10 and 1 kHz from left to right, up above and down below.
constexpr KnobChild kAdfKnob[] = {
    {{0, 0, 50, 50}, TuningDirection::kUp, 100},    {{50, 0, 50, 50}, TuningDirection::kUp, 10},
    {{100, 0, 50, 50}, TuningDirection::kUp, 1},    {{0, 50, 50, 50}, TuningDirection::kDown, 100},
    {{50, 50, 50, 50}, TuningDirection::kDown, 10}, {{100, 50, 50, 50}, TuningDirection::kDown, 1},
};

constexpr bool HasAdfKnob(RadioHeadIndex head) { return kRadioHeads[head].band == TuningBand::kAdf; }

constexpr size_t KnobChildCount(RadioHeadIndex head) {
    return HasAdfKnob(head) ? std::size(kAdfKnob) : std::size(kFrequencyKnob);
}

constexpr KnobChild KnobChildOf(RadioHeadIndex head, size_t child) {
    return HasAdfKnob(head) ? kAdfKnob[child] : kFrequencyKnob[child];
}

constexpr int32_t CursorFor(TuningDirection direction) {
    return direction == TuningDirection::kUp ? kCursorUp : kCursorDown;
}

void SendActiveFrequency(RadioHeadIndex head) {
    Host().TriggerEvent(kRadioHeads[head].radio.tuningEvent, ActiveFrequencyBcd(radioState.heads[head]));
}

// Every click sends the active frequency, also when it turned the inactive
// side's knob or a limit held the step. Returns the tuned side's frequency.
template <RadioHeadIndex kHead, Side kSide, size_t kChild>
uint32_t GAUGE_CALL TuningHandler(uint32_t, uint32_t) {
    constexpr KnobChild child = KnobChildOf(kHead, kChild);
    constexpr TuningLimit limit = TuningLimitFor(kRadioHeads[kHead].band, child.step);
    static_assert(limit.step == child.step, "every knob step has a row in the tuning limits");
    RadioHead& head = radioState.heads[kHead];
    head.frequency[kSide] = StepFrequency(head.frequency[kSide], limit, child.direction);
    SendActiveFrequency(kHead);
    return head.frequency[kSide];
}

// Returns the new rightSelected. The lever follows at the next element
// update, the window colours at the next refresh.
template <RadioHeadIndex kHead>
uint32_t GAUGE_CALL TransferHandler(uint32_t, uint32_t) {
    PlayRadioSound(kSwitchThrow);
    ThrowTransferSwitch(radioState.heads[kHead]);
    SendActiveFrequency(kHead);
    return radioState.heads[kHead].rightSelected;
}

// The gauge keeps no state for the buttons; the lamp shows the simulator's.
template <RadioHeadIndex kHead>
uint32_t GAUGE_CALL PushButtonHandler(uint32_t, uint32_t) {
    static_assert(kRadioHeads[kHead].radio.identEvent != 0, "the head has a push button");
    PlayRadioSound(kPushButton);
    Host().TriggerEvent(kRadioHeads[kHead].radio.identEvent, 0);
    return 1;
}

// Builds the list at compile time; writing past its declared length or
// leaving it short stops the build.
class MouseListBuilder {
public:
    constexpr void Add(const MouseArea& area) { areas_[count_++] = area; }

    // A control of one child that covers the whole parent.
    constexpr void AddSingleChildGroup(MouseBox box, uint32_t helpId, const MouseArea& child) {
        Add(MouseParent(box, helpId));
        Add(child);
        Add(MouseEndOfParent());
    }

    constexpr const std::array<MouseArea, kRadioMouseAreaCount>& Areas() const { return areas_; }
    constexpr size_t Count() const { return count_; }

private:
    std::array<MouseArea, kRadioMouseAreaCount> areas_{};
    size_t count_ = 0;
};

constexpr MouseBox WholeBox(MouseBox box) { return MouseBox{0, 0, box.width, box.height}; }

template <RadioHeadIndex kHead, Side kSide, size_t... kChild>
constexpr void AddKnob(MouseListBuilder& list, MouseBox box, std::index_sequence<kChild...>) {
    list.Add(MouseParent(box, kRadioHeads[kHead].helpId));
    (list.Add(MouseChild(KnobChildOf(kHead, kChild).box, CursorFor(KnobChildOf(kHead, kChild).direction),
                         kKnobEvents, &TuningHandler<kHead, kSide, kChild>)),
     ...);
    list.Add(MouseEndOfParent());
}

template <RadioHeadIndex kHead, Side kSide>
constexpr void AddKnob(MouseListBuilder& list, MouseBox box) {
    AddKnob<kHead, kSide>(list, box, std::make_index_sequence<KnobChildCount(kHead)>());
}

template <RadioHeadIndex kHead>
constexpr void AddTransferSwitch(MouseListBuilder& list, MouseBox box) {
    list.AddSingleChildGroup(box, kRadioHeads[kHead].helpId,
                             MouseChild(WholeBox(box), kCursorHand, kMouseLeftClick, &TransferHandler<kHead>));
}

template <RadioHeadIndex kHead>
constexpr void AddPushButton(MouseListBuilder& list, MouseBox box) {
    list.AddSingleChildGroup(box, kRadioHeads[kHead].helpId,
                             MouseChild(WholeBox(box), kCursorHand, kMouseLeftClick, &PushButtonHandler<kHead>));
}

// No gauge code runs for these: the host triggers the child's event itself.
constexpr void AddTransponderKnob(MouseListBuilder& list, MouseBox box, uint32_t eventId) {
    list.AddSingleChildGroup(box, kTransponderHelp, MouseEventChild(WholeBox(box), kCursorUp, kMouseLeftClick, eventId));
}

constexpr MouseListBuilder BuildRadioMouseAreas() {
    MouseListBuilder list;
    list.Add(MouseParent({0, 0, 0, 0}));
    AddKnob<kNav1Head, kLeft>(list, {61, 351, 100, 100});
    AddKnob<kNav1Head, kRight>(list, {298, 351, 100, 100});
    AddKnob<kNav2Head, kLeft>(list, {61, 594, 100, 100});
    AddKnob<kNav2Head, kRight>(list, {298, 594, 100, 100});
    AddKnob<kCommHead, kLeft>(list, {61, 107, 100, 100});
    AddKnob<kCommHead, kRight>(list, {298, 107, 100, 100});
    AddTransferSwitch<kNav1Head>(list, {179, 432, 100, 21});
    AddTransferSwitch<kNav2Head>(list, {179, 677, 100, 21});
    AddTransferSwitch<kAdfHead>(list, {179, 922, 100, 21});
    AddTransferSwitch<kCommHead>(list, {179, 187, 100, 21});
    AddTransponderKnob(list, {53, 1112, 75, 75}, hostevent::kStepTransponderThousands);
    AddTransponderKnob(list, {143, 1112, 75, 75}, hostevent::kStepTransponderHundreds);
    AddTransponderKnob(list, {235, 1112, 75, 75}, hostevent::kStepTransponderTens);
    AddTransponderKnob(list, {325, 1112, 75, 75}, hostevent::kStepTransponderUnits);
    AddKnob<kAdfHead, kLeft>(list, {35, 841, 150, 100});
    AddKnob<kAdfHead, kRight>(list, {273, 841, 150, 100});
    AddPushButton<kAdfHead>(list, {206, 830, 44, 45});
    AddPushButton<kNav1Head>(list, {206, 340, 44, 45});
    AddPushButton<kNav2Head>(list, {206, 585, 44, 45});
    list.Add(MouseEndOfParent());
    list.Add(MouseEndOfList());
    return list;
}

constexpr MouseListBuilder kRadioMouseAreaBuilder = BuildRadioMouseAreas();
static_assert(kRadioMouseAreaBuilder.Count() == kRadioMouseAreaCount, "radio mouse list shorter than declared");

}  // namespace

// Writable module data, as the host expects; a copy of the list built above.
std::array<MouseArea, kRadioMouseAreaCount> radioMouseAreas = kRadioMouseAreaBuilder.Areas();

}  // namespace radio

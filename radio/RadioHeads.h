#pragma once
// The radio stack's four control heads (COMM, NAV1, NAV2, ADF): what each
// one holds, and the table of what sets them apart.
#include <cstdint>
#include <iterator>

#include "frame/HostRadios.h"
#include "frame/HostVariable.h"

namespace radio {

enum RadioHeadIndex : uint32_t { kCommHead, kNav1Head, kNav2Head, kAdfHead, kRadioHeadCount };
enum Side : uint32_t { kLeft, kRight };

// COMM and NAV frequencies count hundredths of a megahertz (10800 is
// 108.00 MHz), ADF frequencies kilohertz.
enum class FrequencyUnit : uint8_t { kHundredthMegahertz, kKilohertz };
// Which rows of the tuning limits apply.
enum class TuningBand : uint8_t { kComm, kNav, kAdf };

// One head's state, plain data.
struct RadioHead {
    uint32_t frequency[2];         // by Side, in the head's FrequencyUnit
    uint32_t rightSelected;        // 0: LEFT is the active side, 1: RIGHT
    frame::HostVariable variable;  // the simulator radio's active frequency, BCD in the first four bytes
};

struct RadioHeadDefinition {
    // The simulator's radio the head reads and tunes: its knobs and transfer
    // switch send the tuning event, its push button the ident event.
    frame::HostRadio radio;
    uint32_t frequencyAtLoad[2];  // by Side
    FrequencyUnit unit;
    TuningBand band;
    uint32_t helpId;  // of every mouse area of the head
};

// By RadioHeadIndex.
constexpr RadioHeadDefinition kRadioHeads[] = {
    {frame::kHostRadios[frame::kCommRadio], {11800, 11900}, FrequencyUnit::kHundredthMegahertz, TuningBand::kComm, 42017},
    {frame::kHostRadios[frame::kNav1Radio], {10800, 10900}, FrequencyUnit::kHundredthMegahertz, TuningBand::kNav, 42018},
    {frame::kHostRadios[frame::kNav2Radio], {10800, 10900}, FrequencyUnit::kHundredthMegahertz, TuningBand::kNav, 42019},
    {frame::kHostRadios[frame::kAdfRadio], {414, 353}, FrequencyUnit::kKilohertz, TuningBand::kAdf, 42020},
};
static_assert(std::size(kRadioHeads) == kRadioHeadCount, "a definition for every radio head");

constexpr RadioHead RadioHeadAtLoad(const RadioHeadDefinition& definition) {
    return RadioHead{{definition.frequencyAtLoad[kLeft], definition.frequencyAtLoad[kRight]}, 0,
                     frame::BindVariable(definition.radio.variable)};
}

constexpr Side ActiveSide(const RadioHead& head) { return head.rightSelected != 0 ? kRight : kLeft; }

}  // namespace radio

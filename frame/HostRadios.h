#pragma once
// The simulator's radios as one table: for each radio its variable and how
// its value is written, the events that change it, its ident lamp, and what
// a freshly started simulator holds. The radio stack tunes and reads them,
// the simulated aircraft answers their events and sets them from a scenario,
// and the bench and gaugehost show them, all from here.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "frame/HostBcd.h"
#include "frame/HostIds.h"

namespace frame {

enum HostRadioIndex : uint32_t { kCommRadio, kNav1Radio, kNav2Radio, kAdfRadio, kHostRadioCount };

struct HostRadio {
    uint32_t variable;  // four BCD digits in the first four bytes of the value
    // Added to the value of the four digits to give the frequency: COMM and
    // NAV leave out the leading 1 of 1xx.xx MHz and count hundredths of a
    // megahertz, ADF counts kilohertz.
    uint32_t decodedOffset;
    uint32_t tuningEvent;  // sets the variable to the BCD parameter
    uint32_t identEvent;   // switches the ident lamp on or off; 0 where there is none
    uint32_t identLamp;    // the lamp's variable, 1 while lit; 0 where there is none
    uint32_t startBcd;     // the variable as the simulator starts; every ident lamp starts dark
};

// By HostRadioIndex.
constexpr HostRadio kHostRadios[] = {
    {hostvar::kCommMegahertzBcd, 10000, hostevent::kTuneComm, 0, 0, 0x1800},  // 118.00 MHz
    {hostvar::kNav1MegahertzBcd, 10000, hostevent::kTuneNav1, hostevent::kToggleNav1Ident, hostvar::kNav1IdentLamp,
     0x0800},  // 108.00 MHz
    {hostvar::kNav2MegahertzBcd, 10000, hostevent::kTuneNav2, hostevent::kToggleNav2Ident, hostvar::kNav2IdentLamp,
     0x0800},  // 108.00 MHz
    {hostvar::kAdfKilohertzBcd, 0, hostevent::kTuneAdf, hostevent::kToggleAdfIdent, hostvar::kAdfIdentLamp,
     0x0414},  // 414 kHz
};
static_assert(std::size(kHostRadios) == kHostRadioCount, "a row for every radio");

// A radio's frequency in its own unit from the BCD of its variable.
constexpr uint32_t RadioFrequency(const HostRadio& radio, uint32_t bcd) {
    return radio.decodedOffset + BcdDigitsToDecimal(bcd);
}

// The BCD that tunes a radio to a frequency of its band.
constexpr uint32_t RadioBcd(const HostRadio& radio, uint32_t frequency) {
    return DecimalToBcd(frequency - radio.decodedOffset);
}

// The transponder: its code as four BCD digits of 0 to 7, each stepped by a
// knob event of its own.
constexpr size_t kTransponderDigits = 4;
struct HostTransponder {
    uint32_t variable;
    uint32_t stepEvents[kTransponderDigits];  // by digit, from the left
    uint32_t startBcd;                        // the code as the simulator starts
};
constexpr HostTransponder kHostTransponder = {
    hostvar::kTransponderCodeBcd,
    {hostevent::kStepTransponderThousands, hostevent::kStepTransponderHundreds, hostevent::kStepTransponderTens,
     hostevent::kStepTransponderUnits},
    0x1200,
};

constexpr size_t IdentLampCount() {
    size_t count = 0;
    for (const HostRadio& radio : kHostRadios) count += radio.identLamp != 0 ? 1 : 0;
    return count;
}

// Every variable the radios' events set: the frequencies, the transponder
// code, then the ident lamps, each in table order.
constexpr std::array<uint32_t, kHostRadioCount + 1 + IdentLampCount()> RadioEventVariables() {
    std::array<uint32_t, kHostRadioCount + 1 + IdentLampCount()> variables{};
    size_t next = 0;
    for (const HostRadio& radio : kHostRadios) variables[next++] = radio.variable;
    variables[next++] = kHostTransponder.variable;
    for (const HostRadio& radio : kHostRadios) {
        if (radio.identLamp != 0) variables[next++] = radio.identLamp;
    }
    return variables;
}

}  // namespace frame

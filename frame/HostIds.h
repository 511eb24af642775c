#pragma once
// The host variables the gauges read and the host events they trigger, by
// the numbers the host gives them. The gauges, the simulated aircraft that
// answers them and the tests all name them from here. A name carries the
// unit of the value where it has one.
#include <cstdint>

namespace frame {

namespace hostvar {

// The radios, as four BCD digits in the first four bytes of the value. COMM
// and NAV hold the hundredths of a megahertz below the leading 1 (0x1800 is
// 118.00 MHz), ADF the kilohertz (0x0414 is 414 kHz).
constexpr uint32_t kCommMegahertzBcd = 23;
constexpr uint32_t kNav1MegahertzBcd = 24;
constexpr uint32_t kNav2MegahertzBcd = 27;
constexpr uint32_t kAdfKilohertzBcd = 16;
constexpr uint32_t kTransponderCodeBcd = 38;  // 0x1200 is code 1200

// The radios' ident lamps: 1 while lit, a double.
constexpr uint32_t kNav1IdentLamp = 26;
constexpr uint32_t kNav2IdentLamp = 29;
constexpr uint32_t kAdfIdentLamp = 21;

// The flight, every value a double except the navigation signal.
constexpr uint32_t kAltitudeMetres = 73;              // above sea level
constexpr uint32_t kGroundElevation256thsMetre = 2;   // of the ground below the aircraft
constexpr uint32_t kPitchDegrees = 78;
constexpr uint32_t kBankDegrees = 80;
constexpr uint32_t kLocalizerDeviation = 40;          // ±127 spans the scale
constexpr uint32_t kGlideSlopeDeviation = 41;         // ±120 spans the scale
constexpr uint32_t kNavSignal = 43;                   // a signed 32-bit integer; 0: none
constexpr uint32_t kGlideSlopeSignal = 44;            // 0: none
constexpr uint32_t kAirspeedKnots = 61;
constexpr uint32_t kTargetSpeedKnots = 116;           // subtracted from the airspeed
constexpr uint32_t kTurnRate = 70;                    // ±500 spans the scale
constexpr uint32_t kBallPosition = 69;                // ±127 spans the tube

// The units of the heights: the altitude in metres of 3.281 feet, the ground
// elevation in 256ths of a metre. Variable 73 is the altitude of a point this
// far above the wheels, so the radio altitude is 0 with the aircraft on the
// ground.
constexpr double kFeetPerMetre = 3.281;
constexpr double kGroundElevationUnitsPerMetre = 256.0;
constexpr double kAltitudeAboveWheelsFeet = 13.0;

}  // namespace hostvar

namespace hostevent {

// Tune a radio to the BCD parameter, laid out as its variable.
constexpr uint32_t kTuneComm = 0x100ab;
constexpr uint32_t kTuneNav1 = 0x100ac;
constexpr uint32_t kTuneNav2 = 0x100ad;
constexpr uint32_t kTuneAdf = 0x100b2;

// A radio's ident push button: switches its lamp on or off.
constexpr uint32_t kToggleNav1Ident = 0x10132;
constexpr uint32_t kToggleNav2Ident = 0x10133;
constexpr uint32_t kToggleAdfIdent = 0x10136;

// A transponder knob steps its digit of the code, from the left.
constexpr uint32_t kStepTransponderThousands = 0x10073;
constexpr uint32_t kStepTransponderHundreds = 0x10074;
constexpr uint32_t kStepTransponderTens = 0x10075;
constexpr uint32_t kStepTransponderUnits = 0x10076;

}  // namespace hostevent

}  // namespace frame

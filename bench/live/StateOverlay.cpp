/*
 * Turns the flight's state and the host variables into the overlay's lines of text, built afresh
 * on each call with nothing kept in between. Format does the printing for the helpers and the
 * lines alike; Frequency reads a radio through its entry in kHostRadios, and Megahertz and Lamp
 * shape what the radio lines show. StateOverlayLines joins these pieces in display order.
 */
#include "bench/live/StateOverlay.h"

#include <cstdarg>
#include <cstdio>

#include "frame/HostBcd.h"
#include "frame/HostIds.h"
#include "frame/HostRadios.h"
#include "frame/RadioAltitude.h"

namespace bench {

using namespace frame;

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf cuts the text at 255 characters and still ends it with a zero, so an overlong scenario
// source shortens its line instead of overrunning the buffer.
std::string Format(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// RadioFrequency gets the radio's entry along with the raw value, so one helper serves all the
// radios. COMM and NAV results go on through Megahertz; the ADF's is printed as it comes.
uint32_t Frequency(const host::VariableStore& variables, HostRadioIndex index) {
    const HostRadio& hostRadio = kHostRadios[index];
    return RadioFrequency(hostRadio, static_cast<uint32_t>(variables.Int(hostRadio.variable)));
}

// COMM and NAV count hundredths of a megahertz.
std::string Megahertz(const host::VariableStore& variables, HostRadioIndex index) {
    const uint32_t hundredths = Frequency(variables, index);
    // 11805 becomes "118.05": the quotient is 118, the remainder 5, and %02u keeps its leading
    // zero.
    return Format("%u.%02u", hundredths / 100, hundredths % 100);
}

// Exactly 1 counts as lit; any other value of the variable prints as 0.
unsigned Lamp(const host::VariableStore& variables, HostRadioIndex index) {
    return variables.Number(kHostRadios[index].identLamp) == 1 ? 1U : 0U;
}

}  // namespace

std::vector<std::string> StateOverlayLines(const LiveFlight& flight, const host::VariableStore& variables) {
    using namespace hostvar;
    const double altitudeFeet = variables.Number(kAltitudeMetres) * kFeetPerMetre;
    const double groundFeet = variables.Number(kGroundElevation256thsMetre) / kGroundElevationUnitsPerMetre * kFeetPerMetre;
    // The scenario is read only in the branch where one is being flown.
    std::string mode = flight.flyingScenario() ? Format("%s scenario, %.1f of %.0f s", flight.scenario().source.c_str(),
                                                        flight.scenarioSeconds(), flight.scenario().durationSeconds)
                                               : "flown by hand";
    if (flight.paused()) mode += " - paused";
    // Short lines: the box fits beside the radio stack, under the ADI.
    return {
        mode,
        Format("radio altitude %.0f ft",
               RadioAltitudeFeet(variables.Number(kAltitudeMetres), variables.Number(kGroundElevation256thsMetre))),
        Format("altitude %.0f ft, ground %.0f ft", altitudeFeet, groundFeet),
        Format("vertical speed %+.0f ft/min", flight.verticalSpeedFeetPerMinute()),
        Format("decision height %.0f ft", flight.decisionHeightFeet()),
        Format("pitch %+.1f, bank %+.1f deg", variables.Number(kPitchDegrees), variables.Number(kBankDegrees)),
        Format("localizer %+.0f, glide slope %+.0f", variables.Number(kLocalizerDeviation),
               variables.Number(kGlideSlopeDeviation)),
        Format("signals NAV %d, GS %.0f", variables.Int(kNavSignal), variables.Number(kGlideSlopeSignal)),
        Format("airspeed %.0f kt, target %.0f kt", variables.Number(kAirspeedKnots), variables.Number(kTargetSpeedKnots)),
        Format("turn %+.0f, ball %+.0f", variables.Number(kTurnRate), variables.Number(kBallPosition)),
        "COMM " + Megahertz(variables, kCommRadio),
        "NAV1 " + Megahertz(variables, kNav1Radio) + "  NAV2 " + Megahertz(variables, kNav2Radio),
        Format("ADF %u  transponder %04u", Frequency(variables, kAdfRadio),
               BcdDigitsToDecimal(static_cast<uint32_t>(variables.Int(kHostTransponder.variable)))),
        Format("idents NAV1 %u, NAV2 %u, ADF %u", Lamp(variables, kNav1Radio), Lamp(variables, kNav2Radio),
               Lamp(variables, kAdfRadio)),
    };
}

}  // namespace bench

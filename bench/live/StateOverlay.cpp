#include "bench/live/StateOverlay.h"

#include <cstdarg>
#include <cstdio>

#include "adi/RadioAltitude.h"
#include "frame/HostIds.h"
#include "radio/Bcd.h"

namespace bench {

using namespace frame;

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// COMM and NAV frequencies leave out their leading 1: 0x1030 is 110.30 MHz.
std::string Megahertz(const host::VariableStore& variables, uint32_t id) {
    const int32_t hundredths = 10000 + radio::BcdToDecimal(variables.Int(id));
    return Format("%d.%02d", hundredths / 100, hundredths % 100);
}

unsigned Lamp(const host::VariableStore& variables, uint32_t id) { return variables.Number(id) == 1 ? 1U : 0U; }

}  // namespace

std::vector<std::string> StateOverlayLines(const LiveFlight& flight, const host::VariableStore& variables) {
    using namespace hostvar;
    const double altitudeFeet = variables.Number(kAltitudeMetres) * kFeetPerMetre;
    const double groundFeet = variables.Number(kGroundElevation256thsMetre) / kGroundElevationUnitsPerMetre * kFeetPerMetre;
    std::string mode = flight.flyingScenario() ? Format("%s scenario, %.1f of %.0f s", flight.scenario().source.c_str(),
                                                        flight.scenarioSeconds(), flight.scenario().durationSeconds)
                                               : "flown by hand";
    if (flight.paused()) mode += " - paused";
    // Short lines: the box fits beside the radio stack, under the ADI.
    return {
        mode,
        Format("radio altitude %.0f ft",
               adi::RadioAltitudeFeet(variables.Number(kAltitudeMetres), variables.Number(kGroundElevation256thsMetre))),
        Format("altitude %.0f ft, ground %.0f ft", altitudeFeet, groundFeet),
        Format("vertical speed %+.0f ft/min", flight.verticalSpeedFeetPerMinute()),
        Format("decision height %.0f ft", flight.decisionHeightFeet()),
        Format("pitch %+.1f, bank %+.1f deg", variables.Number(kPitchDegrees), variables.Number(kBankDegrees)),
        Format("localizer %+.0f, glide slope %+.0f", variables.Number(kLocalizerDeviation),
               variables.Number(kGlideSlopeDeviation)),
        Format("signals NAV %d, GS %.0f", variables.Int(kNavSignal), variables.Number(kGlideSlopeSignal)),
        Format("airspeed %.0f kt, target %.0f kt", variables.Number(kAirspeedKnots), variables.Number(kTargetSpeedKnots)),
        Format("turn %+.0f, ball %+.0f", variables.Number(kTurnRate), variables.Number(kBallPosition)),
        "COMM " + Megahertz(variables, kCommMegahertzBcd),
        "NAV1 " + Megahertz(variables, kNav1MegahertzBcd) + "  NAV2 " + Megahertz(variables, kNav2MegahertzBcd),
        Format("ADF %d  transponder %04d", radio::BcdToDecimal(variables.Int(kAdfKilohertzBcd)),
               radio::NibblesToDecimal(variables.Int(kTransponderCodeBcd))),
        Format("idents NAV1 %u, NAV2 %u, ADF %u", Lamp(variables, kNav1IdentLamp), Lamp(variables, kNav2IdentLamp),
               Lamp(variables, kAdfIdentLamp)),
    };
}

}  // namespace bench

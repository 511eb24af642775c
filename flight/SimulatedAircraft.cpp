#include "flight/SimulatedAircraft.h"

#include <cstring>

#include "frame/HostIds.h"
#include "radio/Bcd.h"

namespace flight {

using namespace frame;

namespace {

// A scenario quantity and the host variable that carries it.
struct QuantityVariable {
    Quantity quantity;
    uint32_t variable;
};
constexpr QuantityVariable kFlightVariables[] = {
    {Quantity::Pitch, hostvar::kPitchDegrees},
    {Quantity::Bank, hostvar::kBankDegrees},
    {Quantity::Localizer, hostvar::kLocalizerDeviation},
    {Quantity::GlideSlope, hostvar::kGlideSlopeDeviation},
    {Quantity::GlideSlopeSignal, hostvar::kGlideSlopeSignal},
    {Quantity::Airspeed, hostvar::kAirspeedKnots},
    {Quantity::TargetSpeed, hostvar::kTargetSpeedKnots},
    {Quantity::TurnRate, hostvar::kTurnRate},
    {Quantity::Ball, hostvar::kBallPosition},
};

// Radio settings: the simulator keeps them in BCD, COMM and NAV without
// their leading 1 (110.30 MHz is 0x1030).
struct RadioVariable {
    Quantity quantity;
    uint32_t variable;
    uint32_t offset;
};
constexpr RadioVariable kRadioVariables[] = {
    {Quantity::Comm, hostvar::kCommMegahertzBcd, 10000},
    {Quantity::Nav1, hostvar::kNav1MegahertzBcd, 10000},
    {Quantity::Nav2, hostvar::kNav2MegahertzBcd, 10000},
    {Quantity::Adf, hostvar::kAdfKilohertzBcd, 0},
    {Quantity::Transponder, hostvar::kTransponderCodeBcd, 0},
};

constexpr QuantityVariable kLampVariables[] = {
    {Quantity::Nav1Ident, hostvar::kNav1IdentLamp},
    {Quantity::Nav2Ident, hostvar::kNav2IdentLamp},
    {Quantity::AdfIdent, hostvar::kAdfIdentLamp},
};

}  // namespace

std::string SharedBlockText(uint32_t decisionHeightFeet) {
    std::string text = std::to_string(decisionHeightFeet);
    for (int value = 1; value < 100; ++value) text += " 0";
    text.append(20, ' ');
    return text;
}

SimulatedAircraft::~SimulatedAircraft() {
    if (view_.address != nullptr) platform::UnmapSharedView(view_.address);
    if (mapping_ != nullptr) platform::CloseSharedMapping(mapping_);
}

Result<std::optional<uint32_t>> SimulatedAircraft::Fly(host::VariableStore& variables, double previousSeconds,
                                                       double timeSeconds) {
    const double altitudeFeet = scenario_.ValueAt(Quantity::Altitude, timeSeconds);
    const double groundFeet = scenario_.ValueAt(Quantity::Ground, timeSeconds);
    variables.SetDouble(hostvar::kAltitudeMetres, altitudeFeet / hostvar::kFeetPerMetre);
    variables.SetDouble(hostvar::kGroundElevation256thsMetre,
                        groundFeet / hostvar::kFeetPerMetre * hostvar::kGroundElevationUnitsPerMetre);
    variables.SetInt(hostvar::kNavSignal, static_cast<int32_t>(scenario_.ValueAt(Quantity::NavSignal, timeSeconds)));
    for (const QuantityVariable& flight : kFlightVariables) {
        variables.SetDouble(flight.variable, scenario_.ValueAt(flight.quantity, timeSeconds));
    }

    double value = 0;
    for (const RadioVariable& setting : kRadioVariables) {
        if (scenario_.SettingChangedIn(setting.quantity, previousSeconds, timeSeconds, value)) {
            const uint32_t digits = static_cast<uint32_t>(value) - setting.offset;
            variables.SetInt(setting.variable, static_cast<int32_t>(radio::DecimalToBcd(digits)));
        }
    }
    for (const QuantityVariable& lamp : kLampVariables) {
        if (scenario_.SettingChangedIn(lamp.quantity, previousSeconds, timeSeconds, value)) {
            variables.SetDouble(lamp.variable, value);
        }
    }
    if (!scenario_.SettingChangedIn(Quantity::DecisionHeight, previousSeconds, timeSeconds, value)) {
        return std::optional<uint32_t>();
    }
    const auto feet = static_cast<uint32_t>(value);
    if (Status published = PublishDecisionHeight(feet); !published) return published.error();
    return std::optional<uint32_t>(feet);
}

Status SimulatedAircraft::PublishDecisionHeight(uint32_t feet) {
    if (view_.address == nullptr) {
        // Attaches to the block the ADI created, or creates it for a panel without one.
        mapping_ = platform::CreateSharedMapping(kSharedBlockName, kSharedBlockBytes);
        if (mapping_ != nullptr) view_ = platform::MapSharedView(mapping_);
        if (view_.address == nullptr) return Error{std::string("cannot map the shared block \"") + kSharedBlockName + "\""};
    }
    const std::string text = SharedBlockText(feet);
    if (text.size() + 1 > view_.bytes) return Error{"the shared block is too small for the decision height's text"};
    std::memcpy(view_.address, text.c_str(), text.size() + 1);
    platform::FlushSharedView(view_.address, text.size());
    return Ok();
}

}  // namespace flight

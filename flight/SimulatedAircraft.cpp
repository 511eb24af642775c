/*
 * Plays a scenario into the simulator's variables, one call of Fly per time step. Continuous
 * quantities are sampled at the step's end and written on every call; radio, ident, transponder
 * and decision-height settings are written only when one of their keyframes falls inside the step,
 * so a change made elsewhere in between is left alone. Steps must join up, each previousSeconds
 * being the last timeSeconds, or the settings in the gap are skipped. The decision height leaves
 * by another path, as text in a named shared block that is mapped on first need and released by
 * the destructor.
 */
#include "flight/SimulatedAircraft.h"

#include <cstring>
#include <iterator>

#include "frame/HostBcd.h"
#include "frame/HostIds.h"
#include "frame/HostRadios.h"
#include "frame/SharedBlock.h"

namespace flight {

using namespace frame;

namespace {

// A scenario quantity and the host variable that carries it.
struct QuantityVariable {
    Quantity quantity;
    uint32_t variable;
};
// Quantities that go to their variable as they are, as doubles. One that needs a change of unit or
// an integer is written by hand in Fly.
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

// The scenario's radio settings, by the simulator's radio they set.
struct RadioSetting {
    Quantity frequency;
    std::optional<Quantity> ident;  // none for a radio without an ident lamp
};
// Fly reads this table and kHostRadios with one index, so the rows must stand in the host's radio
// order; the assertion below compares only the counts.
constexpr RadioSetting kRadioSettings[] = {
    {Quantity::Comm, std::nullopt},
    {Quantity::Nav1, Quantity::Nav1Ident},
    {Quantity::Nav2, Quantity::Nav2Ident},
    {Quantity::Adf, Quantity::AdfIdent},
};
static_assert(std::size(kRadioSettings) == kHostRadioCount, "a setting for every radio, by frame::HostRadioIndex");

}  // namespace

SimulatedAircraft::~SimulatedAircraft() {
    // The view goes before the mapping it was made from. Each is tested alone, since a mapping can
    // exist whose view failed.
    if (view_.address != nullptr) platform::UnmapSharedView(view_.address);
    if (mapping_ != nullptr) platform::CloseSharedMapping(mapping_);
}

// Only publishing the decision height can fail here, and by then the step's variables have all
// been written.
Result<std::optional<uint32_t>> SimulatedAircraft::Fly(host::VariableStore& variables, double previousSeconds,
                                                       double timeSeconds) {
    const double altitudeFeet = scenario_.ValueAt(Quantity::Altitude, timeSeconds);
    const double groundFeet = scenario_.ValueAt(Quantity::Ground, timeSeconds);
    variables.SetDouble(hostvar::kAltitudeMetres, altitudeFeet / hostvar::kFeetPerMetre);
    variables.SetDouble(hostvar::kGroundElevation256thsMetre,
                        groundFeet / hostvar::kFeetPerMetre * hostvar::kGroundElevationUnitsPerMetre);
    // The cast drops the fraction rather than rounding: 0.9 becomes 0.
    variables.SetInt(hostvar::kNavSignal, static_cast<int32_t>(scenario_.ValueAt(Quantity::NavSignal, timeSeconds)));
    for (const QuantityVariable& flight : kFlightVariables) {
        variables.SetDouble(flight.variable, scenario_.ValueAt(flight.quantity, timeSeconds));
    }

    // Shared by all the settings below, and read only after SettingChangedIn has returned true.
    double value = 0;
    for (size_t i = 0; i < kHostRadioCount; ++i) {
        const HostRadio& hostRadio = kHostRadios[i];
        if (scenario_.SettingChangedIn(kRadioSettings[i].frequency, previousSeconds, timeSeconds, value)) {
            const uint32_t bcd = RadioBcd(hostRadio, static_cast<uint32_t>(value));
            variables.SetInt(hostRadio.variable, static_cast<int32_t>(bcd));
        }
        const std::optional<Quantity> ident = kRadioSettings[i].ident;
        // Comm has no ident, so the optional is tested before it is dereferenced.
        if (ident && scenario_.SettingChangedIn(*ident, previousSeconds, timeSeconds, value)) {
            variables.SetDouble(hostRadio.identLamp, value);
        }
    }
    // The scenario keeps the code as its four digits, the simulator as four BCD digits.
    if (scenario_.SettingChangedIn(Quantity::Transponder, previousSeconds, timeSeconds, value)) {
        // For example, 1200 becomes 0x1200, which is 4608 as a plain integer.
        const uint32_t code = static_cast<uint32_t>(value);
        variables.SetInt(kHostTransponder.variable, static_cast<int32_t>(DecimalToBcd(code)));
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
        if (view_.address == nullptr) {
            return Error{std::string("cannot map the shared block \"") + kSharedBlockName + "\""};
        }
    }
    // Written as a gauge whose only non-zero constant is the decision height
    // writes it.
    const SharedValues values = {static_cast<int32_t>(feet)};
    const SharedTexts texts = {};
    char text[kSharedBlockBytes];
    const size_t length = FormatSharedText(values, texts, text, sizeof text);
    // The length leaves out the terminating NUL: 99 characters need 100 bytes. The NUL is copied
    // too, so that a longer text left in the block is cut off there.
    if (length + 1 > view_.bytes) return Error{"the shared block is too small for the decision height's text"};
    std::memcpy(view_.address, text, length + 1);
    platform::FlushSharedView(view_.address, length);
    return Ok();
}

}  // namespace flight

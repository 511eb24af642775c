/*
 * Changes the flight state in two ways: Steer moves one target by a fixed step for each command,
 * and FlyOn turns the vertical speed into altitude as time passes. Pitch, bank, altitude and
 * decision height keep to the scenario's limits for each quantity, vertical speed to a limit of
 * its own.
 */
#include "bench/live/ManualFlight.h"

#include <algorithm>

#include "flight/Scenario.h"
#include "frame/HostIds.h"

namespace bench {

using namespace flight;

using namespace frame;

namespace {

double Clamped(Quantity quantity, double value) {
    const QuantityInfo& info = Info(quantity);
    return std::clamp(value, info.minimum, info.maximum);
}

}  // namespace

double TouchdownAltitudeFeet(const ManualFlight& flight) {
    // The radio altimeter reads 0 with the wheels on the ground.
    return flight.groundFeet + hostvar::kAltitudeAboveWheelsFeet;
}

bool Steer(ManualFlight& flight, LiveCommand command) {
    // Kept to compare at the end: a step at the limit is clamped back to the same value and so
    // does not count as a change.
    const double before = flight.decisionHeightFeet;
    switch (command) {
        case LiveCommand::PitchUp: flight.pitchDegrees = Clamped(Quantity::Pitch, flight.pitchDegrees + kPitchStepDegrees); break;
        case LiveCommand::PitchDown: flight.pitchDegrees = Clamped(Quantity::Pitch, flight.pitchDegrees - kPitchStepDegrees); break;
        case LiveCommand::BankLeft: flight.bankDegrees = Clamped(Quantity::Bank, flight.bankDegrees - kBankStepDegrees); break;
        case LiveCommand::BankRight: flight.bankDegrees = Clamped(Quantity::Bank, flight.bankDegrees + kBankStepDegrees); break;
        case LiveCommand::Climb:
        case LiveCommand::Descend: {
            const double step = command == LiveCommand::Climb ? kVerticalSpeedStepFeetPerMinute : -kVerticalSpeedStepFeetPerMinute;
            // A last step may be cut short: 5800 + 500 gives 6000, and the next Descend then gives
            // 5500.
            flight.verticalSpeedFeetPerMinute = std::clamp(flight.verticalSpeedFeetPerMinute + step,
                                                           -kMaxVerticalSpeedFeetPerMinute, kMaxVerticalSpeedFeetPerMinute);
            break;
        }
        case LiveCommand::Level:
            flight.pitchDegrees = 0;
            flight.bankDegrees = 0;
            flight.verticalSpeedFeetPerMinute = 0;
            break;
        case LiveCommand::DecisionHeightUp:
        case LiveCommand::DecisionHeightDown: {
            const double step = command == LiveCommand::DecisionHeightUp ? kDecisionHeightStepFeet : -kDecisionHeightStepFeet;
            flight.decisionHeightFeet = Clamped(Quantity::DecisionHeight, flight.decisionHeightFeet + step);
            break;
        }
        default: break;
    }
    return flight.decisionHeightFeet != before;
}

void FlyOn(ManualFlight& flight, double seconds) {
    const double touchdown = TouchdownAltitudeFeet(flight);
    // The speed is per minute: -1500 over 0.1 seconds is a loss of 2.5 feet.
    const double altitude = flight.altitudeFeet + flight.verticalSpeedFeetPerMinute * seconds / 60.0;
    flight.altitudeFeet = std::clamp(altitude, touchdown, Info(Quantity::Altitude).maximum);
    // The clamp has put a landed aircraft exactly at touchdown. Only a sinking speed is cleared,
    // so a climb given on the ground still lifts it off.
    if (flight.altitudeFeet <= touchdown && flight.verticalSpeedFeetPerMinute < 0) flight.verticalSpeedFeetPerMinute = 0;
}

}  // namespace bench

#pragma once
// The element callbacks and mouse handlers the ADI's records name. They work
// on the module's state (adi/AdiModule.h).
#include "frame/Elements.h"
#include "frame/MouseArea.h"

namespace adi {

double GAUGE_CALL BankPointerValue(frame::HostVariable* bank);
double GAUGE_CALL SpherePitchValue(frame::HostVariable* pitch);
double GAUGE_CALL SphereTurnValue(frame::HostVariable* bank);
double GAUGE_CALL LocalizerValue(frame::HostVariable* deviation);
double GAUGE_CALL GlideSlopeValue(frame::HostVariable* deviation);
double GAUGE_CALL BallValue(frame::HostVariable* position);
double GAUGE_CALL RateOfTurnValue(frame::HostVariable* rate);
double GAUGE_CALL SpeedValue(frame::HostVariable* unused);
// Runs the callouts, then yields the DH light's state, 0.0 or 1.0.
double GAUGE_CALL DhLightValue(frame::HostVariable* unused);

uint32_t GAUGE_CALL TestAreaHandler(uint32_t, uint32_t);
uint32_t GAUGE_CALL DhLightAreaHandler(uint32_t, uint32_t);

}  // namespace adi

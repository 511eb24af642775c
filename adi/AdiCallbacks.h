#pragma once
// The element callbacks and mouse handlers the ADI's records name. They work
// on the module's state (adi/AdiModule.h).
#include "frame/Elements.h"
#include "frame/MouseArea.h"

namespace adi {

double GAUGE_CALL BankPointerValue(HostVariable* bank);
double GAUGE_CALL SpherePitchValue(HostVariable* pitch);
double GAUGE_CALL SphereTurnValue(HostVariable* bank);
double GAUGE_CALL LocalizerValue(HostVariable* deviation);
double GAUGE_CALL GlideSlopeValue(HostVariable* deviation);
double GAUGE_CALL BallValue(HostVariable* position);
double GAUGE_CALL RateOfTurnValue(HostVariable* rate);
double GAUGE_CALL SpeedValue(HostVariable* unused);
// Runs the callouts, then yields the DH light's state, 0.0 or 1.0.
double GAUGE_CALL DhLightValue(HostVariable* unused);

uint32_t GAUGE_CALL TestAreaHandler(uint32_t, uint32_t);
uint32_t GAUGE_CALL DhLightAreaHandler(uint32_t, uint32_t);

}  // namespace adi

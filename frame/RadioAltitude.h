#pragma once
// The radio altitude, from the host's two height variables: how far the
// wheels are above the ground below them. The ADI decides its callouts and
// DH light by it, and the bench's state overlay shows it, both from here.
#include "frame/HostIds.h"
#include "platform/FloatPrecision.h"

namespace frame {

// (altitude − ground elevation ÷ 256) × 3.281 − 13 feet, not limited, so it
// may be negative. Computed in 64-bit doubles, rounded after every
// operation, on every float unit and precision: the callouts and the DH
// light decide at whole feet, where one rounding more or less moves a
// reading across a threshold.
inline double RadioAltitudeFeet(double altitudeMetres, double groundElevation256thsMetre) {
    using namespace hostvar;
    const platform::DoubleArithmetic doubles;
    return doubles.Out(
        (doubles.In(altitudeMetres) - doubles.In(groundElevation256thsMetre) / kGroundElevationUnitsPerMetre) *
            kFeetPerMetre -
        kAltitudeAboveWheelsFeet);
}

}  // namespace frame

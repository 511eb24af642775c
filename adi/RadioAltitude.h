#pragma once
// The radio altitude the ADI decides by, from the host's two height
// variables: the gauge's update step and the bench's state overlay both
// compute it here.
#include "frame/HostIds.h"
#include "platform/FloatPrecision.h"

namespace adi {

// (altitude − ground elevation ÷ 256) × 3.281 − 13 feet, not limited, so it
// may be negative. Computed in 64-bit doubles, rounded after every
// operation, on every float unit and precision: the callouts and the DH
// light decide at whole feet, where one rounding more or less moves a
// reading across a threshold.
inline double RadioAltitudeFeet(double altitudeMetres, double groundElevation256thsMetre) {
    using namespace frame::hostvar;
    const platform::DoubleArithmetic doubles;
    return doubles.Out(
        (doubles.In(altitudeMetres) - doubles.In(groundElevation256thsMetre) / kGroundElevationUnitsPerMetre) *
            kFeetPerMetre -
        kAltitudeAboveWheelsFeet);
}

}  // namespace adi

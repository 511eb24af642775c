#pragma once
#include "frame/Abi.h"

namespace frame {

#pragma pack(push, 4)

// The 8-byte value field of a host variable. Depending on the variable the
// host stores a signed 32-bit integer in the first four bytes or a double.
union HostValue {
    int32_t asInt;
    double asDouble;
    uint8_t bytes[8];
};
static_assert(sizeof(HostValue) == 8, "HostValue size");

// One numbered host variable, stand-alone in gauge state or embedded in an
// element. The host owns everything but `id`.
struct HostVariable {
    uint32_t id;                 //  0  host variable number, 0 = none
    uint32_t hostWord1;          //  4
    uint32_t hostWord2;          //  8
    HostValue value;             // 12  current value
    HostValue previousValue;     // 20  not read by the gauges
};
GAUGE_CHECK_OFFSET(HostVariable, id, 0);
GAUGE_CHECK_OFFSET(HostVariable, hostWord1, 4);
GAUGE_CHECK_OFFSET(HostVariable, hostWord2, 8);
GAUGE_CHECK_OFFSET(HostVariable, value, 12);
GAUGE_CHECK_OFFSET(HostVariable, previousValue, 20);
static_assert(sizeof(HostVariable) == 28, "HostVariable has no address fields: 28 bytes everywhere");

#pragma pack(pop)

// A variable that names nothing; elements use it for the unused axes.
constexpr HostVariable kNoVariable{0, 0, 0, {0}, {0}};
constexpr HostVariable BindVariable(uint32_t id) { return HostVariable{id, 0, 0, {0}, {0}}; }

}  // namespace frame

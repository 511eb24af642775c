#pragma once
// The radio stack's readings of the host's radio variables, four
// binary-coded decimal digits (frame/HostBcd.h), into its frequency numbers
// and the transponder code. The frequencies it sends go out through
// frame::DecimalToBcd.
#include <cstdint>

namespace radio {

// Decodes a radio variable bit by bit: for 0 to 0xFFFF the value of its four
// BCD digits, where a nibble above 9 counts with its full value at its place
// (0x00A0 gives 100). Bits above 15 saturate the result at 16665, the largest
// it can give; a negative value gives 0.
int32_t BcdToDecimal(int32_t bcd);

// Decodes the transponder code digit by digit. Agrees with BcdToDecimal from
// 0 to 0xFFFF; from 0x10000 on, the leading digit d exceeds 15 and counts
// d x 1000. A negative value gives 0.
int32_t NibblesToDecimal(int32_t bcd);

}  // namespace radio

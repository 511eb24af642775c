#pragma once
// How the simulator writes a number into a radio variable: four binary-coded
// decimal digits, one to a nibble, the units in the lowest (0x1234 stands for
// 1234). The simulated aircraft tunes its radios in it and the bench shows
// them from it; the radio stack sends its frequencies in it and builds its own
// readings of a variable on the same digits.
#include <cstdint>

namespace frame {

constexpr uint32_t kBcdDigits = 4;
constexpr uint32_t kBitsPerBcdDigit = 4;
constexpr uint32_t kBcdNumbers = 10000;  // four digits hold 0 to 9999

// The four decimal digits of 0 to 9999 as 16-bit BCD. From 10000 on, the
// thousands no longer fit their nibble and carry into the bits above.
constexpr uint32_t DecimalToBcd(uint32_t number) {
    return (number / 1000) * 0x1000 + ((number % 1000) / 100) * 0x100 + ((number % 100) / 10) * 0x10 + number % 10;
}

// The number the four digits of a variable's low 16 bits stand for. A nibble
// above 9 counts with its full value at its place (0x00A0 gives 100), as the
// radio stack reads it; bits above the four digits are not read.
constexpr uint32_t BcdDigitsToDecimal(uint32_t bcd) {
    uint32_t number = 0;
    uint32_t place = 1;
    for (uint32_t digit = 0; digit < kBcdDigits; ++digit) {
        number += ((bcd >> (digit * kBitsPerBcdDigit)) & 0xF) * place;
        place *= 10;
    }
    return number;
}

}  // namespace frame

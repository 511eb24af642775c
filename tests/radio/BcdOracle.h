#pragma once
// The tests' own idea of BCD: a number's decimal digits read as hexadecimal.
#include <cstdint>
#include <string>

inline uint32_t BcdOf(uint32_t number) {
    return static_cast<uint32_t>(std::stoul(std::to_string(number), nullptr, 16));
}

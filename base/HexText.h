#pragma once
// A number as messages, logs and traces show it: "0x" and lower-case hex
// digits, no leading zeros. Written without printf, so that it reads the
// same from every C runtime the code is built against.
#include <cstdint>
#include <string>

inline std::string Hex(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + text;
}

#pragma once
// What a user typed or a file held, made fit to quote in a message: bytes
// that a terminal would act on or not show are written as escapes, and a
// long text is cut after its first kEchoedCharacters characters, so that
// binary garbage or a hundred thousand digits make a message of one line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace flight {

constexpr size_t kEchoedCharacters = 40;

namespace echoed_text {

// The length of the well-formed UTF-8 sequence at `at` and its character,
// or 0 when none starts there.
inline size_t DecodeUtf8(std::string_view text, size_t at, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t bytes = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        bytes = 2;
        codePoint = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        bytes = 3;
        codePoint = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        bytes = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + bytes > text.size()) return 0;
    for (size_t i = 1; i < bytes; ++i) {
        if ((byte(at + i) & 0xc0u) != 0x80u) return 0;
        codePoint = codePoint << 6 | (byte(at + i) & 0x3fu);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[bytes] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
    return bytes;
}

// Characters that print nothing, or reorder or hide the text around them.
inline bool IsInvisible(uint32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9f) || codePoint == 0xad || (codePoint >= 0x200b && codePoint <= 0x200f) ||
           (codePoint >= 0x2028 && codePoint <= 0x202e) || (codePoint >= 0x2060 && codePoint <= 0x2069) ||
           codePoint == 0xfeff;
}

}  // namespace echoed_text

// Control bytes show as \n, \t, \r or \xNN, bytes that are no UTF-8 as
// \xNN, invisible characters as \uNNNN; after kEchoedCharacters characters
// of the text the rest is left out and "…" says so.
inline std::string EchoedText(std::string_view text) {
    std::string echo;
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++characters) {
        if (characters == kEchoedCharacters) return echo + "\u2026";
        char escape[16];
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte >= 0x20 && byte < 0x7f) {
            echo += text[at++];
        } else if (byte == '\n' || byte == '\t' || byte == '\r') {
            echo += byte == '\n' ? "\\n" : byte == '\t' ? "\\t" : "\\r";
            ++at;
        } else if (uint32_t codePoint = 0; const size_t bytes = echoed_text::DecodeUtf8(text, at, codePoint)) {
            if (echoed_text::IsInvisible(codePoint)) {
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(codePoint));
                echo += escape;
            } else {
                echo.append(text.substr(at, bytes));
            }
            at += bytes;
        } else {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
            echo += escape;
            ++at;
        }
    }
    return echo;
}

// The text in single quotes, as messages quote what the user wrote.
inline std::string QuotedText(std::string_view text) { return "'" + EchoedText(text) + "'"; }

}  // namespace flight

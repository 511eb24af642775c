#pragma once
// The block through which the gauges of one panel share their constants: a
// named region of 4096 bytes holding one NUL-terminated text, a row of
// decimal integers and then a row of text fields. The ADI creates it and
// reads the decision height from it; other gauges of the panel, and the
// simulated aircraft in their stead, write it. All of them write the text
// here, a pure function over memory the caller owns.
#include <cstddef>
#include <cstdint>

namespace frame {

constexpr const char* kSharedBlockName = "747GlobalConstantsFile";
constexpr size_t kSharedBlockBytes = 4096;
constexpr size_t kSharedValueCount = 100;  // [0] is the decision height in feet
constexpr size_t kSharedTextCount = 20;
constexpr size_t kSharedTextBytes = 50;  // up to 49 characters and a NUL

using SharedValues = int32_t[kSharedValueCount];
using SharedTexts = char[kSharedTextCount][kSharedTextBytes];

// Longest text a gauge can write: 100 values of 11 characters and 20 full
// text fields, each item after the first with its blank.
constexpr size_t kLongestSharedText = 11 + 99 * 12 + 20 * 50;
static_assert(kLongestSharedText == 2199, "the longest text has 2199 characters");
static_assert(kLongestSharedText < kSharedBlockBytes, "the longest text fits the block");

// Writes values[0], then a blank and each further value, then a blank and
// each text field, into `out`, NUL-terminated. An item that would not fit in
// `capacity` bytes (NUL included) ends the text before it, so a block that
// another gauge made small holds a shorter text, never a cut number. Returns
// the length without the NUL; with no capacity at all nothing is written.
size_t FormatSharedText(const SharedValues& values, const SharedTexts& texts, char* out, size_t capacity);

}  // namespace frame

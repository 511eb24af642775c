#pragma once
// The shared constants block as text. Writing formats the module's copy;
// reading scans a bounded copy of the block's bytes. Both are pure functions
// over memory the caller owns, so a fuzzer and a benchmark drive them without
// any shared memory.
#include <cstddef>
#include <cstdint>

namespace adi {

constexpr size_t kSharedBlockBytes = 4096;
constexpr size_t kSharedValueCount = 100;
constexpr size_t kSharedTextCount = 20;
constexpr size_t kSharedTextBytes = 50;  // up to 49 characters and a NUL
constexpr size_t kSharedValuesRead = 34;

using SharedValues = int32_t[kSharedValueCount];
using SharedTexts = char[kSharedTextCount][kSharedTextBytes];

// Longest text a module can write: 100 values of 11 characters and 20 full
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

// Scans up to `count` integers from a NUL-terminated text: white space is
// skipped before each, then an optional sign and decimal digits are taken.
// The scan stops at the first item that is not such an integer; values it
// does not reach keep what they held. A number beyond the 32-bit range reads
// as the nearer limit (INT32_MIN or INT32_MAX) and the scan goes on after its
// last digit. Returns how many values were converted.
size_t ScanSharedValues(const char* text, int32_t* values, size_t count);

// Reads values[0] to values[33] from the bytes of a block: the text ends at
// its first NUL, at the end of the bytes or after the block's 4096 bytes,
// whichever comes first, and is scanned from a terminated copy of its own.
// Returns how many values were converted.
size_t ReadSharedValues(const uint8_t* block, size_t blockBytes, SharedValues& values);

}  // namespace adi

#pragma once
// The shared constants block's text as the ADI reads it: a scan of a bounded
// copy of the block's bytes. Pure functions over memory the caller owns, so
// a fuzzer and a benchmark drive them without any shared memory. The text
// itself, as every gauge writes it, is frame/SharedBlock.h's.
#include <cstddef>
#include <cstdint>

#include "frame/SharedBlock.h"

namespace adi {

// The leading values the ADI reads; the rest of the block is never read.
constexpr size_t kSharedValuesRead = 34;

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
size_t ReadSharedValues(const uint8_t* block, size_t blockBytes, frame::SharedValues& values);

}  // namespace adi

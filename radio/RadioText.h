#pragma once
// The texts of the radio's windows. The host gives each text window a buffer
// of charCount + 1 bytes; nothing written here ever passes it.
#include <cstdint>

#include "frame/Elements.h"
#include "radio/RadioHeads.h"

namespace radio {

// Puts `text` into a window buffer of `charCount` characters and the NUL. A
// text longer than the window is shown as a row of dashes across the whole
// window: a value the window cannot hold (an ADF frequency of 1000 kHz or
// more, a transponder code beyond four digits) must read as "cannot show",
// never as a shortened and therefore wrong number.
void PutWindowText(char* buffer, uint32_t charCount, const char* text);

// "%03d.%02d" in megahertz for COMM and NAV, "%03d" in kilohertz for ADF.
void ShowFrequency(frame::TextElement& window, uint32_t frequency, FrequencyUnit unit);

// "%04d" of the decoded transponder code.
void ShowTransponderCode(frame::TextElement& window, int32_t code);

}  // namespace radio

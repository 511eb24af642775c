// The instructions a module may hold: the simulator asks for a Pentium, so
// nothing newer than the i586 without MMX. Checked on the text a
// disassembler (the cross toolchain's objdump) gives for the module.
#pragma once

#include <string>

#include "tools/pecheck/Checks.h"

namespace pecheck {

// One line per instruction a Pentium lacks (conditional moves, the float
// compares into flags, long NOPs, MMX, SSE and later), naming the function
// it lies in (the nearest symbol before it), its address and the
// instruction. `disassembly` is what `objdump -d --no-show-raw-insn` prints;
// one without any instruction is an offence too, since it proves nothing.
Offences CheckPentiumInstructions(const std::string& disassembly);

}  // namespace pecheck

// The instructions a module may hold: the simulator asks for a Pentium, so
// only those of the i586 without MMX. Checked on the text a disassembler
// (the cross toolchain's objdump) gives for the module, against a list of
// what the Pentium runs: an instruction the list does not know fails.
#pragma once

#include <string>

#include "tools/pecheck/Checks.h"

namespace pecheck {

// One line per instruction whose mnemonic is not among the Pentium's own
// (conditional moves, the float compares into flags, long and hint NOPs,
// fast system calls, MMX, SSE and everything later), naming the function
// it lies in (the nearest symbol before it), its address, the instruction
// and why. `disassembly` is what `objdump -d --no-show-raw-insn`
// prints; one without any instruction is an offence too, since it proves
// nothing.
Offences CheckPentiumInstructions(const std::string& disassembly);

}  // namespace pecheck

// The module's code as text, from the cross toolchain's disassembler.
#pragma once

#include <string>

#include "base/Result.h"

namespace pecheck {

// Runs `objdump -d --no-show-raw-insn module` and gives what it prints, or
// why it could not.
Result<std::string> Disassemble(const std::string& objdump, const std::string& module);

}  // namespace pecheck

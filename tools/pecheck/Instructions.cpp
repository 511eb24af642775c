#include "tools/pecheck/Instructions.h"

#include <cctype>
#include <sstream>

namespace pecheck {

namespace {

// Mnemonics that name an instruction the Pentium lacks, by prefix or whole,
// with the processor or extension that brought it.
struct NewerMnemonic {
    const char* mnemonic;
    bool prefix;  // every mnemonic that starts with it
    const char* origin;
};

const NewerMnemonic kNewerMnemonics[] = {
    {"cmov", true, "Pentium Pro conditional move"},
    {"fcmov", true, "Pentium Pro float conditional move"},
    {"fcomi", false, "Pentium Pro float compare into flags"},
    {"fcomip", false, "Pentium Pro float compare into flags"},
    {"fucomi", false, "Pentium Pro float compare into flags"},
    {"fucomip", false, "Pentium Pro float compare into flags"},
    // 0F 1F, the multi-byte NOP assemblers pad loops with for newer processors.
    {"nopw", false, "Pentium Pro long NOP"},
    {"nopl", false, "Pentium Pro long NOP"},
    {"rdpmc", false, "Pentium Pro performance counter read"},
    {"sysenter", false, "Pentium II fast system call"},
    {"sysexit", false, "Pentium II fast system call"},
    {"fxsave", false, "Pentium II float state save"},
    {"fxrstor", false, "Pentium II float state restore"},
    {"emms", false, "MMX"},
    {"femms", false, "3DNow!"},
    {"prefetch", true, "SSE or 3DNow! prefetch"},
    {"ldmxcsr", false, "SSE"},
    {"stmxcsr", false, "SSE"},
    {"sfence", false, "SSE"},
    {"lfence", false, "SSE2"},
    {"mfence", false, "SSE2"},
    {"clflush", false, "SSE2"},
    {"movnti", false, "SSE2"},
    {"fisttp", true, "SSE3 float store"},
    {"popcnt", false, "SSE4.2 era"},
    {"lzcnt", false, "ABM"},
    {"tzcnt", false, "BMI"},
    {"movbe", false, "Atom"},
    {"crc32", true, "SSE4.2"},
};

// Register names that only MMX, SSE and AVX have.
struct NewerRegister {
    const char* prefix;
    const char* origin;
};

const NewerRegister kNewerRegisters[] = {
    {"%mm", "MMX register"},
    {"%xmm", "SSE register"},
    {"%ymm", "AVX register"},
    {"%zmm", "AVX-512 register"},
};

// Words objdump prints before the mnemonic: prefixes and segment overrides.
const char* const kPrefixWords[] = {"lock",  "rep",    "repz",   "repnz", "repe", "repne", "data16",
                                    "data32", "addr16", "addr32", "cs",    "ds",   "es",    "fs",
                                    "gs",    "ss",     "notrack", "bnd"};

bool IsPrefixWord(const std::string& word) {
    for (const char* prefix : kPrefixWords) {
        if (word == prefix) return true;
    }
    return false;
}

// What makes the instruction newer than the Pentium, or nullptr.
const char* NewerOrigin(const std::string& instruction) {
    std::istringstream words(instruction);
    std::string mnemonic;
    while (words >> mnemonic && IsPrefixWord(mnemonic)) {
    }
    for (const NewerMnemonic& newer : kNewerMnemonics) {
        if (newer.prefix ? mnemonic.rfind(newer.mnemonic, 0) == 0 : mnemonic == newer.mnemonic) return newer.origin;
    }
    for (const NewerRegister& newer : kNewerRegisters) {
        if (instruction.find(newer.prefix) != std::string::npos) return newer.origin;
    }
    return nullptr;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsHexDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

Offences CheckPentiumInstructions(const std::string& disassembly) {
    Offences offences;
    std::string function = "(before any symbol)";
    std::istringstream lines(disassembly);
    std::string line;
    size_t instructions = 0;
    while (std::getline(lines, line)) {
        // "66641000 <_pre_c_init>:" opens a symbol.
        const size_t open = line.find(" <");
        if (open != std::string::npos && IsHexDigits(line.substr(0, open)) && line.size() > open + 4 &&
            line.compare(line.size() - 2, 2, ">:") == 0) {
            function = line.substr(open + 2, line.size() - open - 4);
            continue;
        }
        // "66641003:\tmov    %esp,%ebp" is an instruction (with raw bytes, in a field of their own before it).
        const size_t colon = line.find(":\t");
        if (colon == std::string::npos) continue;
        const std::string address = Trimmed(line.substr(0, colon));
        if (!IsHexDigits(address)) continue;
        const std::string instruction = Trimmed(line.substr(line.rfind('\t') + 1));
        ++instructions;
        const char* origin = NewerOrigin(instruction);
        if (origin == nullptr) continue;
        offences.push_back("holds an instruction newer than the Pentium in " + function + " at " + address + ": " +
                           instruction + " (" + origin + ")");
    }
    // A disassembler that printed no code checked nothing, which must not pass.
    if (instructions == 0) offences.push_back("shows no instruction in its disassembly: nothing could be checked");
    return offences;
}

}  // namespace pecheck

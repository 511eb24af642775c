#include "tools/pecheck/Instructions.h"

#include <cctype>
#include <initializer_list>
#include <sstream>

namespace pecheck {

namespace {

// The endings objdump writes after a mnemonic's stem (AT&T syntax).
using Endings = std::initializer_list<const char*>;
const Endings kBare = {""};
// Operand sizes: byte, word, long.
const Endings kIntegerSizes = {"", "b", "w", "l"};
// x87 memory operands: single, double, extended real.
const Endings kFloatSizes = {"", "s", "l", "t"};
// x87 integer operands: 16, 32 and 64 bits.
const Endings kFloatIntegerSizes = {"", "s", "l", "ll"};
// The conditions of jumps and set-byte, as objdump names them.
const Endings kConditions = {"o", "no", "b", "ae", "e", "ne", "be", "a", "s", "ns", "p", "np", "l", "ge", "le", "g"};

// A stem and the endings that make the Pentium's mnemonics of it.
struct Mnemonics {
    const char* stem;
    Endings endings;
};

// Every instruction of the Pentium (P5, without MMX), as objdump prints
// it: the 80386's and 80387's, the 80486's (bswap, cmpxchg, xadd, invd,
// wbinvd, invlpg) and the Pentium's own (cmpxchg8b, cpuid, rdtsc, rdmsr,
// wrmsr, rsm). Nothing of the Pentium Pro and later: no cmov, fcmov, fcomi,
// long or hint NOPs, ud2, sysenter, MMX or SSE.
const Mnemonics kPentiumMnemonics[] = {
    // Integer arithmetic and logic.
    {"add", kIntegerSizes}, {"adc", kIntegerSizes}, {"sub", kIntegerSizes}, {"sbb", kIntegerSizes},
    {"and", kIntegerSizes}, {"or", kIntegerSizes}, {"xor", kIntegerSizes}, {"not", kIntegerSizes},
    {"neg", kIntegerSizes}, {"inc", kIntegerSizes}, {"dec", kIntegerSizes}, {"cmp", kIntegerSizes},
    {"test", kIntegerSizes}, {"mul", kIntegerSizes}, {"imul", kIntegerSizes}, {"div", kIntegerSizes},
    {"idiv", kIntegerSizes}, {"shl", kIntegerSizes}, {"shr", kIntegerSizes}, {"sal", kIntegerSizes},
    {"sar", kIntegerSizes}, {"rol", kIntegerSizes}, {"ror", kIntegerSizes}, {"rcl", kIntegerSizes},
    {"rcr", kIntegerSizes}, {"shld", kIntegerSizes}, {"shrd", kIntegerSizes}, {"bt", kIntegerSizes},
    {"bts", kIntegerSizes}, {"btr", kIntegerSizes}, {"btc", kIntegerSizes}, {"bsf", kIntegerSizes},
    {"bsr", kIntegerSizes}, {"aaa", kBare}, {"aad", kBare}, {"aam", kBare}, {"aas", kBare}, {"daa", kBare},
    {"das", kBare},
    // Moves, conversions and the stack.
    {"mov", kIntegerSizes}, {"movzbl", kBare}, {"movzbw", kBare}, {"movzwl", kBare}, {"movsbl", kBare},
    {"movsbw", kBare}, {"movswl", kBare}, {"lea", kIntegerSizes}, {"xchg", kIntegerSizes},
    {"xadd", kIntegerSizes}, {"cmpxchg", kIntegerSizes}, {"cmpxchg8b", kBare}, {"bswap", kBare},
    {"cbtw", kBare}, {"cwtl", kBare}, {"cwtd", kBare}, {"cltd", kBare}, {"xlat", kBare}, {"push", kIntegerSizes},
    {"pop", kIntegerSizes}, {"pusha", kIntegerSizes}, {"popa", kIntegerSizes}, {"pushf", kIntegerSizes},
    {"popf", kIntegerSizes}, {"enter", kIntegerSizes}, {"leave", kIntegerSizes}, {"lahf", kBare},
    {"sahf", kBare}, {"lds", kIntegerSizes}, {"les", kIntegerSizes}, {"lfs", kIntegerSizes},
    {"lgs", kIntegerSizes}, {"lss", kIntegerSizes}, {"set", kConditions},
    // Strings, with or without a rep prefix.
    {"movs", kIntegerSizes}, {"cmps", kIntegerSizes}, {"scas", kIntegerSizes}, {"lods", kIntegerSizes},
    {"stos", kIntegerSizes}, {"ins", kIntegerSizes}, {"outs", kIntegerSizes},
    // Control flow.
    {"j", kConditions}, {"jmp", kIntegerSizes}, {"ljmp", kIntegerSizes}, {"call", kIntegerSizes},
    {"lcall", kIntegerSizes}, {"ret", kIntegerSizes}, {"lret", kIntegerSizes}, {"iret", kIntegerSizes},
    {"jecxz", kBare}, {"jcxz", kBare}, {"loop", kBare}, {"loope", kBare}, {"loopne", kBare}, {"int", kBare},
    {"int3", kBare}, {"into", kBare}, {"bound", kIntegerSizes},
    // Flags, ports and the system.
    {"clc", kBare}, {"stc", kBare}, {"cmc", kBare}, {"cld", kBare}, {"std", kBare}, {"cli", kBare},
    {"sti", kBare}, {"hlt", kBare}, {"in", kIntegerSizes}, {"out", kIntegerSizes}, {"cpuid", kBare},
    {"rdtsc", kBare}, {"rdmsr", kBare}, {"wrmsr", kBare}, {"rsm", kBare}, {"invd", kBare}, {"wbinvd", kBare},
    {"invlpg", kBare}, {"arpl", kBare}, {"lar", kIntegerSizes}, {"lsl", kIntegerSizes}, {"sldt", kIntegerSizes},
    {"lldt", kBare}, {"str", kIntegerSizes}, {"ltr", kBare}, {"verr", kBare}, {"verw", kBare}, {"clts", kBare},
    {"smsw", kIntegerSizes}, {"lmsw", kBare}, {"sgdt", kIntegerSizes}, {"sidt", kIntegerSizes},
    {"lgdt", kIntegerSizes}, {"lidt", kIntegerSizes},
    // The x87 unit: loads, stores and arithmetic with their operand sizes.
    {"fld", kFloatSizes}, {"fst", kFloatSizes}, {"fstp", kFloatSizes}, {"fadd", kFloatSizes},
    {"fsub", kFloatSizes}, {"fsubr", kFloatSizes}, {"fmul", kFloatSizes}, {"fdiv", kFloatSizes},
    {"fdivr", kFloatSizes}, {"fcom", kFloatSizes}, {"fcomp", kFloatSizes}, {"fild", kFloatIntegerSizes},
    {"fist", kFloatIntegerSizes}, {"fistp", kFloatIntegerSizes}, {"fiadd", kFloatIntegerSizes},
    {"fisub", kFloatIntegerSizes}, {"fisubr", kFloatIntegerSizes}, {"fimul", kFloatIntegerSizes},
    {"fidiv", kFloatIntegerSizes}, {"fidivr", kFloatIntegerSizes}, {"ficom", kFloatIntegerSizes},
    {"ficomp", kFloatIntegerSizes}, {"fbld", kBare}, {"fbstp", kBare},
    // The x87 unit: register forms, constants, functions and control.
    {"faddp", kBare}, {"fsubp", kBare}, {"fsubrp", kBare}, {"fmulp", kBare}, {"fdivp", kBare}, {"fdivrp", kBare},
    {"fcompp", kBare}, {"fucom", kBare}, {"fucomp", kBare}, {"fucompp", kBare}, {"fxch", kBare}, {"ftst", kBare},
    {"fxam", kBare}, {"fabs", kBare}, {"fchs", kBare}, {"frndint", kBare}, {"fscale", kBare}, {"fsqrt", kBare},
    {"fxtract", kBare}, {"fprem", kBare}, {"fprem1", kBare}, {"fsin", kBare}, {"fcos", kBare},
    {"fsincos", kBare}, {"fptan", kBare}, {"fpatan", kBare}, {"f2xm1", kBare}, {"fyl2x", kBare},
    {"fyl2xp1", kBare}, {"fld1", kBare}, {"fldz", kBare}, {"fldpi", kBare}, {"fldl2e", kBare},
    {"fldl2t", kBare}, {"fldlg2", kBare}, {"fldln2", kBare}, {"fldcw", kBare}, {"fnstcw", kBare},
    {"fstcw", kBare}, {"fnstsw", kBare}, {"fstsw", kBare}, {"fnclex", kBare}, {"fclex", kBare},
    {"fninit", kBare}, {"finit", kBare}, {"fnsave", kBare}, {"fsave", kBare}, {"frstor", kBare},
    {"fnstenv", kBare}, {"fstenv", kBare}, {"fldenv", kBare}, {"fincstp", kBare}, {"fdecstp", kBare},
    {"ffree", kBare}, {"fnop", kBare}, {"fwait", kBare},
};

// The one-byte NOP (90), without an operand. Written with one, objdump
// means the long NOP (0F 1F) or a hint NOP (0F 18 to 0F 1E), which the
// Pentium does not have.
constexpr const char* kNop = "nop";

// Words objdump prints before the mnemonic: the Pentium's prefixes, and
// the operand and address sizes it writes out when they are not implied.
const char* const kPrefixWords[] = {"lock", "rep", "repz", "repe", "repnz", "repne", "data16", "data32",
                                    "addr16", "addr32", "cs", "ds", "es", "fs", "gs", "ss"};

bool IsPrefixWord(const std::string& word) {
    for (const char* prefix : kPrefixWords) {
        if (word == prefix) return true;
    }
    return false;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsPentiumMnemonic(const std::string& mnemonic) {
    for (const Mnemonics& family : kPentiumMnemonics) {
        for (const char* ending : family.endings) {
            if (mnemonic == std::string(family.stem) + ending) return true;
        }
    }
    return false;
}

// Why the Pentium cannot run the instruction, or empty when it can.
std::string WhyNotPentium(const std::string& instruction) {
    std::istringstream words(instruction);
    std::string mnemonic;
    do {
        // Prefixes alone: objdump shows those the next instruction does not take on a line of their own.
        if (!(words >> mnemonic)) return "";
    } while (IsPrefixWord(mnemonic));
    std::string operands;
    std::getline(words, operands);
    if (mnemonic == kNop) {
        if (Trimmed(operands).empty()) return "";
        return "a nop with an operand is the long NOP or a hint NOP, which the Pentium lacks";
    }
    return IsPentiumMnemonic(mnemonic) ? "" : mnemonic + " is no instruction of the Pentium";
}

// The linker lays the lists of static constructors and destructors (-1,
// the functions, 0) into the code section: data, which no one executes.
const char* const kDataInCode[] = {"__CTOR_LIST__", "___CTOR_LIST__", "__DTOR_LIST__", "___DTOR_LIST__"};

bool IsDataInCode(const std::string& symbol) {
    for (const char* data : kDataInCode) {
        if (symbol == data) return true;
    }
    return false;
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
        if (!IsHexDigits(address) || IsDataInCode(function)) continue;
        const std::string instruction = Trimmed(line.substr(line.rfind('\t') + 1));
        ++instructions;
        const std::string why = WhyNotPentium(instruction);
        if (why.empty()) continue;
        offences.push_back("holds an instruction the Pentium lacks in " + function + " at " + address + ": " +
                           instruction + " (" + why + ")");
    }
    // A disassembler that printed no code checked nothing, which must not pass.
    if (instructions == 0) offences.push_back("shows no instruction in its disassembly: nothing could be checked");
    return offences;
}

}  // namespace pecheck

// The instruction check on disassembler text: what the Pentium runs passes,
// each kind of newer instruction is named with its function and address,
// and the disassembler itself is run on a real program and on newer
// instructions assembled by the cross toolchain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/pecheck/Disassembly.h"
#include "tools/pecheck/Instructions.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The head objdump prints before the code.
const std::string kHead =
    "\nmodule.gau:     file format pei-i386\n\n\nDisassembly of section .text:\n\n66641000 <_Start>:\n";

// One piece of disassembly and the offences it must give. `name` also becomes the end of the
// test's name, so it may hold only letters, digits and underscores and must be unique among the
// rows.
struct InstructionCase {
    const char* name;
    std::string code;  // lines after kHead
    // Whole messages in the order of the code; empty when everything passes.
    std::vector<std::string> offences;
};

// Makes GoogleTest show the row's name in a failure instead of dumping the struct.
void PrintTo(const InstructionCase& row, std::ostream* out) { *out << row.name; }

class CheckPentiumInstructionsTest : public testing::TestWithParam<InstructionCase> {};

// The head has already opened _Start at 66641000, so code without a symbol line of its own belongs
// to that function. Comparing the full list also catches an extra offence for an instruction that
// should pass.
TEST_P(CheckPentiumInstructionsTest, NamesEachNewerInstructionWithItsFunction) {
    EXPECT_EQ(pecheck::CheckPentiumInstructions(kHead + GetParam().code), GetParam().offences);
}

// Builds the exact message the check must return, so a change to its wording has to be made here
// too. The instruction is quoted with the disassembler's own spacing, as in "cmove  %edx,%eax"
// with its two spaces.
std::string Offence(const std::string& function, const std::string& address, const std::string& instruction,
                    const std::string& why) {
    return "holds an instruction the Pentium lacks in " + function + " at " + address + ": " + instruction + " (" +
           why + ")";
}

// The offence of an instruction whose mnemonic the Pentium does not have.
std::string Unknown(const std::string& address, const std::string& instruction) {
    // The mnemonic is the text up to the first space: "fcmovnbe %st(1),%st" gives "fcmovnbe".
    // Without a space, as in "emms", find returns npos and substr takes the whole text. Rows with
    // a prefix or another function call Offence directly, since the first word or _Start would be
    // wrong there.
    return Offence("_Start", address, instruction, instruction.substr(0, instruction.find(' ')) +
                                                        " is no instruction of the Pentium");
}

// The passing row mixes in forms that look suspicious: prefixes, a lone data16, padding such as
// xchg %ax,%ax, and the string move movsl, which must not be confused with the SSE movsd. Behind
// prefixes the real mnemonic is named: "data16 cs nopw" is reported as nopw. Both spellings of the
// list symbols are skipped as data, and ud2 in _After shows that checking resumes at the next
// symbol. The last rows cover the layout: indented addresses, a column of raw bytes, and a call
// whose <_Other> must not change the current function.
INSTANTIATE_TEST_SUITE_P(
    InstructionsTest, CheckPentiumInstructionsTest,
    testing::Values(
        InstructionCase{"pentium_code_passes",
                        "66641000:\tpush   %ebp\n"
                        "66641001:\tfcom   %st(1)\n"
                        "66641003:\tfnstsw %ax\n"
                        "66641005:\tsahf\n"
                        "66641006:\tfucompp\n"
                        "66641008:\tlock cmpxchg %edx,0x6664b048\n"
                        "6664100f:\tcmpxchg8b (%esi)\n"
                        "66641012:\trdtsc\n"
                        "66641014:\tcpuid\n"
                        "66641016:\tbswap  %eax\n"
                        "66641018:\txchg   %ax,%ax\n"
                        "6664101a:\tlea    0x0(%esi,%eiz,1),%esi\n"
                        "66641021:\tmovsl  %ds:(%esi),%es:(%edi)\n"
                        "66641022:\trep stos %eax,%es:(%edi)\n"
                        "66641024:\tfildll 0x8(%esp)\n"
                        "66641028:\tsetne  %al\n"
                        "6664102b:\tnop\n"
                        "6664102c:\tfistpll 0x10(%esp)\n"
                        "66641030:\tmovzbl %al,%eax\n"
                        "66641033:\tshld   %cl,%eax,%edx\n"
                        "66641036:\tjbe    66641000 <_Start>\n"
                        "66641038:\tdata16\n"
                        "66641039:\trepz ret\n"
                        "6664103b:\tfldt   0x10(%esp)\n"
                        "6664103f:\tfstpt  (%esp)\n",
                        {}},
        InstructionCase{"conditional_move",
                        "66641000:\tcmove  %edx,%eax\n",
                        {Unknown("66641000", "cmove  %edx,%eax")}},
        InstructionCase{"conditional_move_from_memory",
                        "66641000:\tcmova  0x2c(%esp),%edx\n",
                        {Unknown("66641000", "cmova  0x2c(%esp),%edx")}},
        InstructionCase{"float_conditional_move",
                        "66641000:\tfcmovnbe %st(1),%st\n",
                        {Unknown("66641000", "fcmovnbe %st(1),%st")}},
        InstructionCase{"float_compares_into_flags",
                        "66641000:\tfcomi  %st(1),%st\n"
                        "66641002:\tfcomip %st(1),%st\n"
                        "66641004:\tfucomi %st(1),%st\n"
                        "66641006:\tfucomip %st(1),%st\n",
                        {Unknown("66641000", "fcomi  %st(1),%st"), Unknown("66641002", "fcomip %st(1),%st"),
                         Unknown("66641004", "fucomi %st(1),%st"), Unknown("66641006", "fucomip %st(1),%st")}},
        InstructionCase{"long_nops_also_behind_prefixes",
                        "66641000:\tnopl   0x0(%eax)\n"
                        "66641004:\tdata16 cs nopw 0x0(%eax,%eax,1)\n",
                        {Unknown("66641000", "nopl   0x0(%eax)"),
                         Offence("_Start", "66641004", "data16 cs nopw 0x0(%eax,%eax,1)",
                                 "nopw is no instruction of the Pentium")}},
        // The register form of 0F 1F and the hint NOPs 0F 18 to 0F 1E.
        InstructionCase{"nop_with_an_operand",
                        "66641000:\tnop    %eax\n",
                        {Offence("_Start", "66641000", "nop    %eax",
                                 "a nop with an operand is the long NOP or a hint NOP, which the Pentium lacks")}},
        InstructionCase{"mmx",
                        "66641000:\tmovq   (%eax),%mm0\n"
                        "66641003:\temms\n",
                        {Unknown("66641000", "movq   (%eax),%mm0"), Unknown("66641003", "emms")}},
        InstructionCase{"sse_and_later",
                        "66641000:\tmovsd  0x8(%esp),%xmm0\n"
                        "66641006:\tcvttsd2si %xmm0,%eax\n"
                        "6664100a:\tvmovaps %ymm1,%ymm2\n"
                        "6664100e:\tldmxcsr 0x4(%esp)\n"
                        "66641013:\tprefetchnta (%eax)\n"
                        "66641016:\tfisttpl 0x4(%esp)\n",
                        {Unknown("66641000", "movsd  0x8(%esp),%xmm0"), Unknown("66641006", "cvttsd2si %xmm0,%eax"),
                         Unknown("6664100a", "vmovaps %ymm1,%ymm2"), Unknown("6664100e", "ldmxcsr 0x4(%esp)"),
                         Unknown("66641013", "prefetchnta (%eax)"), Unknown("66641016", "fisttpl 0x4(%esp)")}},
        InstructionCase{"undecodable_bytes_in_code",
                        "66641000:\t(bad)\n",
                        {Unknown("66641000", "(bad)")}},
        // The linker's lists of constructors and destructors lie in the code section.
        InstructionCase{"constructor_lists_are_data",
                        "66641000:\tret\n"
                        "\n"
                        "66645fe0 <__CTOR_LIST__>:\n"
                        "66645fe0:\t(bad)\n"
                        "66645fe3:\tincl   (%eax)\n"
                        "\n"
                        "66645fec <___DTOR_LIST__>:\n"
                        "66645fec:\t(bad)\n"
                        "\n"
                        "66645ff4 <_After>:\n"
                        "66645ff4:\tud2\n",
                        {Offence("_After", "66645ff4", "ud2", "ud2 is no instruction of the Pentium")}},
        InstructionCase{"nearest_symbol_before_names_the_function",
                        "66641000:\tret\n"
                        "\n"
                        "66641010 <__ZN3adi11RunCalloutsERNS_14CalloutLatchesEdjj>:\n"
                        "66641010:\tfld    %st(0)\n"
                        "  6664101a:\tfcomip %st(1),%st\n",
                        {Offence("__ZN3adi11RunCalloutsERNS_14CalloutLatchesEdjj", "6664101a", "fcomip %st(1),%st",
                                 "fcomip is no instruction of the Pentium")}},
        InstructionCase{"raw_bytes_column",
                        "66641000:\t0f 44 c2             \tcmove  %edx,%eax\n"
                        "66641003:\t0f a2                \tcpuid\n",
                        {Unknown("66641000", "cmove  %edx,%eax")}},
        InstructionCase{"a_call_naming_a_symbol_opens_no_function",
                        "66641000:\tcall   66645c60 <_Other>\n"
                        "66641005:\tcmovs  %eax,%ecx\n",
                        {Unknown("66641005", "cmovs  %eax,%ecx")}}),
    [](const testing::TestParamInfo<InstructionCase>& row) { return std::string(row.param.name); });

// An empty answer would otherwise look just like code without offences, so a disassembler that
// printed nothing, or only its file header, would let a module pass unchecked.
TEST(InstructionsTest, ADisassemblyWithoutCodeIsAnOffence) {
    EXPECT_THAT(pecheck::CheckPentiumInstructions(""), ElementsAre(HasSubstr("nothing could be checked")));
    EXPECT_THAT(pecheck::CheckPentiumInstructions("\nx.gau:     file format pei-i386\n"),
                ElementsAre(HasSubstr("nothing could be checked")));
}

// This test program itself, built for x86-64, passes its doubles in SSE
// registers: the native disassembler run on it must let the check see them.
TEST(DisassemblyTest, RunsTheDisassemblerOnARealProgram) {
    // Unlike the rows above, this goes through a real run of objdump, so it covers the text as the
    // tool lays it out and not only as it is typed here.
    const Result<std::string> text = pecheck::Disassemble("objdump", "/proc/self/exe");
    ASSERT_TRUE(text.ok()) << text.message();
    // Asks for at least one message with both parts and ignores the rest: 64-bit code holds many
    // instructions the check refuses, and which ones depends on the compiler.
    EXPECT_THAT(pecheck::CheckPentiumInstructions(*text),
                Contains(AllOf(HasSubstr("%xmm"), HasSubstr("is no instruction of the Pentium"))));
}

// One instruction the Pentium lacks, as the cross assembler takes it and
// the cross objdump shows it.
struct AssembledCase {
    // Serves as the test's name and as part of its file names, so it must be unique and fit for
    // both.
    const char* name;
    // Rows that give .byte values set the encoding themselves instead of leaving its choice to the
    // assembler.
    const char* source;  // one line of assembly
    // The rows for hint NOPs include the operand, because only the operand tells them from the
    // one-byte nop that the Pentium has.
    const char* shown;   // what objdump writes before the operands
};

void PrintTo(const AssembledCase& row, std::ostream* out) { *out << row.name; }

// Each row becomes a test of its own, so one mnemonic that goes unnoticed does not hide the
// others.
class AssembledInstructionTest : public testing::TestWithParam<AssembledCase> {};

// A tiny object: a Pentium instruction, the row's, and a return, padded
// with one-byte NOPs so that the assembler adds no padding of its own.
TEST_P(AssembledInstructionTest, IsNamedWithItsFunctionAndAddress) {
    // Both macros must expand to string literals. An empty one means the tool is absent, and the
    // test is then skipped, not failed.
    const std::string assembler = CROSS_AS;
    const std::string objdump = CROSS_OBJDUMP;
    if (assembler.empty() || objdump.empty()) GTEST_SKIP() << "the cross toolchain's as and objdump were not found";
    // The row's name keeps the files apart, so rows that run at the same time do not overwrite
    // each other's.
    const std::string base = testing::TempDir() + "pecheck-" + GetParam().name;
    // push %ebp takes one byte at address 0, which puts the row's instruction at address 1, where
    // the test expects it. The label makes "probe" the function that is named. The stream is a
    // temporary, so it is flushed and closed at the end of this statement, before the assembler
    // reads the file.
    std::ofstream(base + ".s") << ".text\nprobe:\n\tpush %ebp\n\t" << GetParam().source
                               << "\n\tret\n\t.balign 16, 0x90\n";
    // --32 asks for 32-bit code even from an assembler that defaults to 64-bit. The quotes keep
    // paths with spaces in one piece for the shell.
    const std::string command = "'" + assembler + "' --32 -o '" + base + ".o' '" + base + ".s'";
    // Stops the test, because without the object file there is nothing to disassemble. A row the
    // assembler does not know fails here, with the command shown.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Result<std::string> text = pecheck::Disassemble(objdump, base + ".o");
    ASSERT_TRUE(text.ok()) << text.message();
    // Exactly one offence may come back, so push, ret and the NOP padding have to pass. The space
    // after the shown text ends the mnemonic: "cmove " would not match a longer name such as
    // "cmovel". For an instruction without operands it matches the space before the bracketed
    // reason.
    EXPECT_THAT(pecheck::CheckPentiumInstructions(*text),
                ElementsAre(HasSubstr("lacks in probe at 1: " + std::string(GetParam().shown) + " ")))
        << *text;
}

// In the .byte rows the third byte names the register: its low three bits select it, so 0xc0 is
// %eax, 0xc1 %ecx, 0xc2 %edx, 0xc3 %ebx, 0xc6 %esi and 0xc7 %edi, as the expected text shows. The
// second byte runs from 0x18 to 0x1f, covering the hint NOPs and the long NOP in their register
// form. The other rows take one or a few instructions from each later group, from conditional
// moves and system instructions to MMX, SSE and AVX mask registers.
INSTANTIATE_TEST_SUITE_P(
    NewerThanThePentium, AssembledInstructionTest,
    testing::Values(AssembledCase{"cmov", "cmove %edx,%eax", "cmove"},
                    AssembledCase{"fcmov", "fcmovb %st(1),%st", "fcmovb"},
                    AssembledCase{"fcomi", "fcomi %st(1),%st", "fcomi"},
                    AssembledCase{"fucomip", "fucomip %st(1),%st", "fucomip"},
                    AssembledCase{"nopw", "nopw 0x0(%eax,%eax,1)", "nopw"},
                    AssembledCase{"nopl", "nopl 0x0(%eax)", "nopl"},
                    AssembledCase{"long_nop_on_a_register", ".byte 0x0f,0x1f,0xc0", "nop    %eax"},
                    AssembledCase{"hint_nop_0f18", ".byte 0x0f,0x18,0xc0", "nop    %eax"},
                    AssembledCase{"hint_nop_0f19", ".byte 0x0f,0x19,0xc1", "nop    %ecx"},
                    AssembledCase{"hint_nop_0f1a", ".byte 0x0f,0x1a,0xc2", "nop    %edx"},
                    AssembledCase{"hint_nop_0f1b", ".byte 0x0f,0x1b,0xc3", "nop    %ebx"},
                    AssembledCase{"hint_nop_0f1c", ".byte 0x0f,0x1c,0xc6", "nop    %esi"},
                    AssembledCase{"hint_nop_0f1d", ".byte 0x0f,0x1d,0xc7", "nop    %edi"},
                    AssembledCase{"hint_nop_0f1e", ".byte 0x0f,0x1e,0xc0", "nop    %eax"},
                    AssembledCase{"endbr32", "endbr32", "endbr32"},
                    AssembledCase{"syscall", "syscall", "syscall"},
                    AssembledCase{"sysenter", "sysenter", "sysenter"},
                    AssembledCase{"rdtscp", "rdtscp", "rdtscp"},
                    AssembledCase{"rdrand", "rdrand %eax", "rdrand"},
                    AssembledCase{"xgetbv", "xgetbv", "xgetbv"},
                    AssembledCase{"xsave", "xsave (%eax)", "xsave"},
                    AssembledCase{"vzeroupper", "vzeroupper", "vzeroupper"},
                    AssembledCase{"andn", "andn %eax,%ebx,%ecx", "andn"},
                    AssembledCase{"adcx", "adcx %eax,%ebx", "adcx"},
                    AssembledCase{"monitor", "monitor", "monitor"},
                    AssembledCase{"mask_register", "kmovw %k1,%eax", "kmovw"},
                    AssembledCase{"ud2", "ud2", "ud2"},
                    AssembledCase{"mmx", "paddb %mm1,%mm0", "paddb"},
                    AssembledCase{"mmx_state", "emms", "emms"},
                    AssembledCase{"sse", "addps %xmm1,%xmm0", "addps"},
                    AssembledCase{"sse2_scalar_double", "movsd 0x8(%esp),%xmm0", "movsd"},
                    AssembledCase{"sse3_float_store", "fisttpl 0x4(%esp)", "fisttpl"}),
    [](const testing::TestParamInfo<AssembledCase>& row) { return std::string(row.param.name); });

TEST(DisassemblyTest, AFailingDisassemblerIsAnError) {
    // Here the disassembler starts but cannot open its input, so the failure has to be noticed
    // from how the run ended; the message must say which program failed.
    const Result<std::string> missingModule = pecheck::Disassemble("objdump", "/nonexistent/module.gau");
    EXPECT_FALSE(missingModule.ok());
    EXPECT_THAT(missingModule.message(), HasSubstr("objdump failed on it"));
    // Here the program itself does not exist. Only the failure is asked for, not its wording.
    const Result<std::string> missingProgram = pecheck::Disassemble("/nonexistent/objdump", "/proc/self/exe");
    EXPECT_FALSE(missingProgram.ok());
}

}  // namespace

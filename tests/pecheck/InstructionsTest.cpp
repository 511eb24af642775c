// The instruction check on disassembler text: what the Pentium runs passes,
// each kind of newer instruction is named with its function and address,
// and the disassembler itself is run on a real program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/pecheck/Disassembly.h"
#include "tools/pecheck/Instructions.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The head objdump prints before the code.
const std::string kHead =
    "\nmodule.gau:     file format pei-i386\n\n\nDisassembly of section .text:\n\n66641000 <_Start>:\n";

struct InstructionCase {
    const char* name;
    std::string code;  // lines after kHead
    std::vector<std::string> offences;
};

void PrintTo(const InstructionCase& row, std::ostream* out) { *out << row.name; }

class CheckPentiumInstructionsTest : public testing::TestWithParam<InstructionCase> {};

TEST_P(CheckPentiumInstructionsTest, NamesEachNewerInstructionWithItsFunction) {
    EXPECT_EQ(pecheck::CheckPentiumInstructions(kHead + GetParam().code), GetParam().offences);
}

std::string Offence(const std::string& function, const std::string& address, const std::string& instruction,
                    const std::string& origin) {
    return "holds an instruction newer than the Pentium in " + function + " at " + address + ": " + instruction +
           " (" + origin + ")";
}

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
                        "6664102c:\tret\n",
                        {}},
        InstructionCase{"conditional_move",
                        "66641000:\tcmove  %edx,%eax\n",
                        {Offence("_Start", "66641000", "cmove  %edx,%eax", "Pentium Pro conditional move")}},
        InstructionCase{"conditional_move_from_memory",
                        "66641000:\tcmova  0x2c(%esp),%edx\n",
                        {Offence("_Start", "66641000", "cmova  0x2c(%esp),%edx", "Pentium Pro conditional move")}},
        InstructionCase{"float_conditional_move",
                        "66641000:\tfcmovnbe %st(1),%st\n",
                        {Offence("_Start", "66641000", "fcmovnbe %st(1),%st", "Pentium Pro float conditional move")}},
        InstructionCase{"float_compares_into_flags",
                        "66641000:\tfcomi  %st(1),%st\n"
                        "66641002:\tfcomip %st(1),%st\n"
                        "66641004:\tfucomi %st(1),%st\n"
                        "66641006:\tfucomip %st(1),%st\n",
                        {Offence("_Start", "66641000", "fcomi  %st(1),%st", "Pentium Pro float compare into flags"),
                         Offence("_Start", "66641002", "fcomip %st(1),%st", "Pentium Pro float compare into flags"),
                         Offence("_Start", "66641004", "fucomi %st(1),%st", "Pentium Pro float compare into flags"),
                         Offence("_Start", "66641006", "fucomip %st(1),%st", "Pentium Pro float compare into flags")}},
        InstructionCase{"long_nops_also_behind_prefixes",
                        "66641000:\tnopl   0x0(%eax)\n"
                        "66641004:\tdata16 cs nopw 0x0(%eax,%eax,1)\n",
                        {Offence("_Start", "66641000", "nopl   0x0(%eax)", "Pentium Pro long NOP"),
                         Offence("_Start", "66641004", "data16 cs nopw 0x0(%eax,%eax,1)", "Pentium Pro long NOP")}},
        InstructionCase{"mmx",
                        "66641000:\tmovq   (%eax),%mm0\n"
                        "66641003:\temms\n",
                        {Offence("_Start", "66641000", "movq   (%eax),%mm0", "MMX register"),
                         Offence("_Start", "66641003", "emms", "MMX")}},
        InstructionCase{"sse_registers",
                        "66641000:\tmovsd  0x8(%esp),%xmm0\n"
                        "66641006:\tcvttsd2si %xmm0,%eax\n"
                        "6664100a:\tvmovaps %ymm1,%ymm2\n",
                        {Offence("_Start", "66641000", "movsd  0x8(%esp),%xmm0", "SSE register"),
                         Offence("_Start", "66641006", "cvttsd2si %xmm0,%eax", "SSE register"),
                         Offence("_Start", "6664100a", "vmovaps %ymm1,%ymm2", "AVX register")}},
        InstructionCase{"sse_without_registers",
                        "66641000:\tldmxcsr 0x4(%esp)\n"
                        "66641005:\tsfence\n"
                        "66641008:\tprefetchnta (%eax)\n"
                        "6664100b:\tfisttpl 0x4(%esp)\n",
                        {Offence("_Start", "66641000", "ldmxcsr 0x4(%esp)", "SSE"),
                         Offence("_Start", "66641005", "sfence", "SSE"),
                         Offence("_Start", "66641008", "prefetchnta (%eax)", "SSE or 3DNow! prefetch"),
                         Offence("_Start", "6664100b", "fisttpl 0x4(%esp)", "SSE3 float store")}},
        InstructionCase{"nearest_symbol_before_names_the_function",
                        "66641000:\tret\n"
                        "\n"
                        "66641010 <__ZN3adi11RunCalloutsERNS_14CalloutLatchesEdjj>:\n"
                        "66641010:\tfld    %st(0)\n"
                        "  6664101a:\tfcomip %st(1),%st\n",
                        {Offence("__ZN3adi11RunCalloutsERNS_14CalloutLatchesEdjj", "6664101a", "fcomip %st(1),%st",
                                 "Pentium Pro float compare into flags")}},
        InstructionCase{"raw_bytes_column",
                        "66641000:\t0f 44 c2             \tcmove  %edx,%eax\n"
                        "66641003:\t0f a2                \tcpuid\n",
                        {Offence("_Start", "66641000", "cmove  %edx,%eax", "Pentium Pro conditional move")}},
        InstructionCase{"a_call_naming_a_symbol_opens_no_function",
                        "66641000:\tcall   66645c60 <_Other>\n"
                        "66641005:\tcmovs  %eax,%ecx\n",
                        {Offence("_Start", "66641005", "cmovs  %eax,%ecx", "Pentium Pro conditional move")}}),
    [](const testing::TestParamInfo<InstructionCase>& row) { return std::string(row.param.name); });

TEST(InstructionsTest, ADisassemblyWithoutCodeIsAnOffence) {
    EXPECT_THAT(pecheck::CheckPentiumInstructions(""), ElementsAre(HasSubstr("nothing could be checked")));
    EXPECT_THAT(pecheck::CheckPentiumInstructions("\nx.gau:     file format pei-i386\n"),
                ElementsAre(HasSubstr("nothing could be checked")));
}

// This test program itself, built for x86-64, passes its doubles in SSE
// registers: the native disassembler run on it must let the check see them.
TEST(DisassemblyTest, RunsTheDisassemblerOnARealProgram) {
    const Result<std::string> text = pecheck::Disassemble("objdump", "/proc/self/exe");
    ASSERT_TRUE(text.ok()) << text.message();
    EXPECT_THAT(pecheck::CheckPentiumInstructions(*text), Contains(HasSubstr("(SSE register)")));
}

TEST(DisassemblyTest, AFailingDisassemblerIsAnError) {
    const Result<std::string> missingModule = pecheck::Disassemble("objdump", "/nonexistent/module.gau");
    EXPECT_FALSE(missingModule.ok());
    EXPECT_THAT(missingModule.message(), HasSubstr("objdump failed on it"));
    const Result<std::string> missingProgram = pecheck::Disassemble("/nonexistent/objdump", "/proc/self/exe");
    EXPECT_FALSE(missingProgram.ok());
}

}  // namespace

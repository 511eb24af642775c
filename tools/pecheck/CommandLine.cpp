/*
 * Turns the arguments into a CommandLine record in one pass from left to right and stops at the
 * first mistake with a message. It opens no file: paths are kept as given, and only the bitmap ids
 * are converted. Whether the required parts are there is tested after the loop, so the options and
 * the module may come in any order.
 */
#include "tools/pecheck/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace pecheck {

// The header's extern declaration must be seen before this line: a const at namespace scope is
// otherwise local to its own file, and users of kUsage would not link.
const char* const kUsage =
    "usage: pecheck MODULE --kind KIND --imports LIST [--bitmap ID=BMP]... [--objdump OBJDUMP]\n"
    "       pecheck --help\n"
    "Checks a built 32-bit gauge module (.gau): it exports only Linkage and ImportTable\n"
    "as data; it imports exactly what LIST (platform/win32/ModuleImports.txt) allows for\n"
    "KIND; its bitmap resources are exactly the IDs given (0x... or decimal), each as\n"
    "large as its BMP file, 8 bits per pixel, 256 colours, US English; its version\n"
    "resource is 1.0.0.0 \"FS98 Gauge\" in US English; it is an i386 DLL for Windows 4.0;\n"
    "it has no debug information. With --objdump (the cross toolchain's, e.g.\n"
    "i686-w64-mingw32-objdump), its code holds only instructions of the Pentium (P5,\n"
    "without MMX: no cmov, fcmov, fcomi, long or hint NOP, MMX, SSE), each other one\n"
    "named with its function. Prints one line per offending item and exits 1 if\n"
    "there is any, 2 on a wrong command line, 0 with one summary line otherwise.\n";

namespace {

// Reads "0x65" as 101 and "101" as 101. Decimal is read in base 10 whatever its leading zeros, so
// "010" is 10, not octal 8. A bare "0x" is too short to count as hex and then fails on its x.
Result<uint32_t> ParseId(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // strtoul would accept leading blanks and a sign and would stop quietly at the first odd
    // character, so the digits are checked beforehand.
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
        return Error{"bitmap id \"" + text + "\" is no number (decimal or 0x...)"};
    }
    errno = 0;
    const unsigned long value = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    // errno reports a number too large for unsigned long; the comparison catches the smaller ones
    // beyond 16 bits.
    if (errno != 0 || value > 0xffff) return Error{"bitmap id \"" + text + "\" is larger than 0xffff"};
    return static_cast<uint32_t>(value);
}

}  // namespace

Result<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Help returns at once, before the tests for required arguments, so --help alone is
            // valid. A mistake to the left of it is still reported first.
            line.help = true;
            return line;
        }
        const bool takesValue = argument == "--kind" || argument == "--imports" || argument == "--bitmap" ||
                                argument == "--objdump";
        // The next argument is taken as the value even if it starts with a dash. This test keeps
        // the ++i below within the arguments.
        if (takesValue && i + 1 == arguments.size()) return Error{argument + " needs a value"};
        if (argument == "--kind") {
            line.kind = arguments[++i];
        } else if (argument == "--objdump") {
            line.objdump = arguments[++i];
        } else if (argument == "--imports") {
            line.importList = arguments[++i];
        } else if (argument == "--bitmap") {
            const std::string& pair = arguments[++i];
            // Splits at the first equals sign, so the path may hold others: "0x65=a=b.bmp" gives
            // id 0x65 and file "a=b.bmp".
            const size_t equals = pair.find('=');
            if (equals == std::string::npos) return Error{"--bitmap takes ID=BMP, not \"" + pair + "\""};
            const Result<uint32_t> id = ParseId(pair.substr(0, equals));
            if (!id) return Error{id.message()};
            line.bitmaps.push_back({*id, pair.substr(equals + 1)});
        } else if (argument.rfind("-", 0) == 0) {
            return Error{"unknown option " + argument};
        } else if (!line.module.empty()) {
            return Error{"one module at a time: \"" + argument + "\" follows \"" + line.module + "\""};
        } else {
            line.module = argument;
        }
    }
    if (line.module.empty()) return Error{"no module given"};
    if (line.kind.empty()) return Error{"no --kind given"};
    if (line.importList.empty()) return Error{"no --imports list given"};
    return line;
}

}  // namespace pecheck

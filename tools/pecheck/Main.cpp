// pecheck: checks one built gauge module; see kUsage.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pecheck/BitmapInfo.h"
#include "tools/pecheck/Checks.h"
#include "tools/pecheck/CommandLine.h"
#include "tools/pecheck/Disassembly.h"
#include "tools/pecheck/ImportList.h"
#include "tools/pecheck/Instructions.h"
#include "tools/pecheck/PeImage.h"

namespace {

using namespace pecheck;

// Fills `bytes` with the file exactly as stored, replacing what it held; binary mode keeps line
// ends from being translated. An empty file succeeds with no bytes, so rejecting one is left to
// whatever parses it.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Exit code 2 stands for a call that cannot be carried out; 1 is kept for a module that fails, so
// a build script can tell them apart.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "pecheck: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The inputs besides the module: the list and the bitmap files. An error
// here is the caller's, not the module's.
Result<std::vector<ExpectedBitmap>> ReadBitmapFiles(const std::vector<BitmapArgument>& arguments) {
    std::vector<ExpectedBitmap> bitmaps;
    for (const BitmapArgument& argument : arguments) {
        std::vector<uint8_t> bytes;
        // The first bitmap that cannot be read or parsed ends the run, so a partial list never
        // reaches CheckBitmaps.
        if (!ReadWholeFile(argument.file, bytes)) {
            return Error{"cannot read " + argument.file};
        }
        const Result<BitmapInfo> info = ReadBmpFileInfo(bytes);
        if (!info) return Error{argument.file + ": " + info.message()};
        bitmaps.push_back({argument.id, argument.file, info->width, info->height});
    }
    return bitmaps;
}

// The instruction check, when a disassembler is given.
Offences CheckInstructions(const CommandLine& line) {
    // Without a disassembler the check is skipped and adds no offence; main then leaves the
    // instruction clause out of its closing line.
    if (line.objdump.empty()) return {};
    const Result<std::string> disassembly = Disassemble(line.objdump, line.module);
    // A failed disassembly counts as an offence, giving exit code 1: the check was asked for, so
    // the module must not pass without it.
    if (!disassembly) return {"cannot be disassembled: " + disassembly.message()};
    return CheckPentiumInstructions(*disassembly);
}

// Counts import entries, not distinct functions: one that is listed twice counts twice.
size_t FunctionCount(const PeImage& image) {
    size_t count = 0;
    for (const ImportedDll& dll : image.imports) count += dll.functions.size();
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    const Result<CommandLine> parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) return UsageError(parsed.message());
    const CommandLine& line = *parsed;
    if (line.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    std::vector<uint8_t> listBytes;
    if (!ReadWholeFile(line.importList, listBytes)) return UsageError("cannot read " + line.importList);
    const ImportList list = ParseImportList(std::string(listBytes.begin(), listBytes.end()));
    // The list's errors are all printed before giving up, so they can be mended in one go. The
    // usage text is left out, as the command line itself was fine.
    for (const std::string& error : list.errors) std::fprintf(stderr, "%s: %s\n", line.importList.c_str(), error.c_str());
    if (!list.errors.empty()) return 2;
    const Result<std::vector<ExpectedBitmap>> bitmaps = ReadBitmapFiles(line.bitmaps);
    if (!bitmaps) return UsageError(bitmaps.message());

    const char* module = line.module.c_str();
    std::vector<uint8_t> moduleBytes;
    // From here on a failure is the module's: it goes to stdout with exit code 1, unlike the input
    // errors above.
    if (!ReadWholeFile(line.module, moduleBytes)) {
        std::printf("%s: cannot be read\n", module);
        return 1;
    }
    const Result<PeImage> image = ReadPeImage(moduleBytes);
    if (!image) {
        std::printf("%s: is no readable 32-bit module: %s\n", module, image.message().c_str());
        return 1;
    }

    // Kept apart from the other results because the hint about the list file further down is
    // printed only when the imports are at fault.
    const Offences importOffences = CheckImports(*image, list.entries, line.kind);
    Offences offences;
    // The braced list is built in full before the loop starts, so every check runs even if an
    // earlier one found something, and offences are reported in the order of the list.
    for (const Offences& found :
         {CheckExports(*image), importOffences, CheckBitmaps(*image, *bitmaps),
          CheckVersion(*image), CheckHeaders(*image), CheckNoDebugInformation(*image),
          CheckInstructions(line)}) {
        offences.insert(offences.end(), found.begin(), found.end());
    }
    for (const std::string& offence : offences) std::printf("%s: %s\n", module, offence.c_str());
    if (!importOffences.empty()) {
        std::printf("%s: what gauge modules may import is listed in %s: if the change of imports is meant, "
                    "edit that file (one line per function, with the reason the module needs it)\n",
                    module, line.importList.c_str());
    }
    if (!offences.empty()) {
        std::printf("%s: FAILED with %zu offending items\n", module, offences.size());
        return 1;
    }
    // Only the module's name, the counts, the kind and the last clause are filled in; the rest is
    // fixed text that holds because the checks found nothing. A change to what a check demands
    // needs the same change here. The bitmap count is that of the command line, not of the
    // module's resources.
    std::printf("%s: passes: exports Linkage and ImportTable as data; imports %zu functions of %zu DLLs, as listed for "
                "%s; %zu bitmaps of the given sizes, 8-bit with 256 colours, US English; version 1.0.0.0 "
                "\"FS98 Gauge\"; i386 DLL for Windows 4.0; no debug information%s\n",
                module, FunctionCount(*image), image->imports.size(), line.kind.c_str(),
                bitmaps->size(), line.objdump.empty() ? "" : "; only instructions of the Pentium");
    return 0;
}

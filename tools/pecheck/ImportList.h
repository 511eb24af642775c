// The committed list of what gauge modules may import
// (platform/win32/ModuleImports.txt), one function a line:
//   <dll> <function> <kinds> <reason>
// <kinds> is `all` or a comma-separated list of module kinds; the reason is
// the rest of the line and must be there. `#` starts a comment line. The
// DLL is one of kernel32, user32, msacm32 and dsound: a line naming any
// other, such as the C runtime's msvcrt.dll, is an error.
#pragma once

#include <string>
#include <vector>

namespace pecheck {

struct AllowedImport {
    std::string dll;  // in lower case: DLL names compare without case
    std::string function;
    std::vector<std::string> kinds;  // {"all"} for every kind
    std::string reason;
    int line = 0;

    bool AllowsKind(const std::string& kind) const;
};

struct ImportList {
    std::vector<AllowedImport> entries;
    std::vector<std::string> errors;  // "line 12: ...", one per bad line
};

ImportList ParseImportList(const std::string& text);

std::string Lowercase(std::string text);

}  // namespace pecheck

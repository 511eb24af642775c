/*
 * Parses the import list line by line into entries, and gives the helpers that compare with them.
 * A bad line adds one error and is skipped, so one run shows the mistakes of the whole file and
 * the good entries are still there. The tests of a line run from its shape to its DLL, its kinds
 * and last its uniqueness, and the first to fail is the one reported.
 */
#include "tools/pecheck/ImportList.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>

namespace pecheck {

namespace {

// The word `all` passes as a name like the others; its special meaning lies in AllowsKind alone.
bool IsKindName(const std::string& kind) {
    return !kind.empty() && std::all_of(kind.begin(), kind.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// "radio,adi" -> {"radio", "adi"}; empty when any kind is not a name.
std::vector<std::string> KindList(const std::string& text) {
    std::vector<std::string> kinds;
    std::istringstream items(text);
    for (std::string kind; std::getline(items, kind, ',');) {
        if (!IsKindName(kind)) return {};
        kinds.push_back(kind);
    }
    // getline gives no empty item after a final comma, so "radio," would pass as {"radio"} without
    // this test. An empty item elsewhere, as in "radio,,adi", is refused in the loop.
    if (!text.empty() && text.back() == ',') return {};
    return kinds;
}

// The DLLs a module may import from: kernel32, user32 and msacm32, which
// every system the simulator runs on has, and dsound, which its DirectX
// installs. Not the C runtime's msvcrt.dll: Windows 95 came without it.
const char* const kModuleDlls[] = {"kernel32.dll", "user32.dll", "msacm32.dll", "dsound.dll"};

// Compares exactly, so the name must already be in lower case.
bool IsModuleDll(const std::string& dll) {
    return std::find(std::begin(kModuleDlls), std::end(kModuleDlls), dll) != std::end(kModuleDlls);
}

std::string Trimmed(const std::string& text) {
    // The carriage return is trimmed too, so a list with Windows line ends reads the same.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string Lowercase(std::string text) {
    // Changes ASCII letters only, so the result does not depend on the locale.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool AllowedImport::AllowsKind(const std::string& kind) const {
    return std::find(kinds.begin(), kinds.end(), "all") != kinds.end() ||
           std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

ImportList ParseImportList(const std::string& text) {
    ImportList list;
    std::map<std::string, int> firstLine;  // "dll!function" -> line
    std::istringstream lines(text);
    std::string raw;
    // Blank and comment lines are counted as well, so the numbers match those an editor shows.
    for (int number = 1; std::getline(lines, raw); ++number) {
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) { list.errors.push_back("line " + std::to_string(number) + ": " + why); };

        std::istringstream fields(line);
        AllowedImport entry;
        std::string kinds;
        // A missing field stays empty and leaves nothing for the reason, so the single test of the
        // reason below also catches lines with too few fields: "kernel32.dll Sleep all" fails
        // there.
        fields >> entry.dll >> entry.function >> kinds;
        std::getline(fields, entry.reason);
        entry.reason = Trimmed(entry.reason);
        entry.dll = Lowercase(entry.dll);
        entry.line = number;
        if (entry.reason.empty()) {
            fail("\"" + line + "\" gives no reason: write <dll> <function> <kinds> <why the module needs it>");
            continue;
        }
        if (!IsModuleDll(entry.dll)) {
            fail(entry.dll + " is none of the DLLs a module may import from: kernel32.dll, user32.dll and "
                 "msacm32.dll, which every Windows the simulator runs on has, and dsound.dll, which its DirectX "
                 "installs");
            continue;
        }
        entry.kinds = KindList(kinds);
        if (entry.kinds.empty()) {
            fail("\"" + kinds + "\" is no comma-separated list of module kinds (or `all`)");
            continue;
        }
        const std::string key = entry.dll + "!" + entry.function;
        // emplace leaves an existing key alone, so a third mention still points to the first. A
        // function needed by two kinds must name both on one line, since a second line is an error
        // even with other kinds.
        const auto [previous, inserted] = firstLine.emplace(key, number);
        if (!inserted) {
            fail("names " + key + " again (first on line " + std::to_string(previous->second) + ")");
            continue;
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

}  // namespace pecheck

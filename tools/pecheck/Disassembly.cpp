/*
 * Runs objdump through the shell and collects its output in one string. The text counts only if
 * the command exits with 0; otherwise its first line goes into the error.
 */
#include "tools/pecheck/Disassembly.h"

#include <sys/wait.h>

#include <cstdio>

namespace pecheck {

namespace {

// One word for the shell, whatever the path holds.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A quote inside single quotes must close them, add an escaped quote and open them again: it's
    // becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

Result<std::string> Disassemble(const std::string& objdump, const std::string& module) {
    // Standard error joins the same pipe, so that objdump's complaint is there to report.
    const std::string command = ShellQuoted(objdump) + " -d --no-show-raw-insn " + ShellQuoted(module) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return Error{"cannot start " + objdump};
    std::string text;
    char buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, read);
    const int status = pclose(pipe);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Error{objdump + " failed on it: " + text.substr(0, text.find('\n'))};
    }
    return text;
}

}  // namespace pecheck

#pragma once
// The simulator's panel configuration file as the bench reads it: the
// windows that hold gauges and the gauge lines in them. INI-style sections,
// key=value lines, `//` and `;` comments, CR LF or LF, section names and
// keys in any case. Pure: text in, a record out, or the first fault as
// FILE:LINE: message.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "frame/Elements.h"

// gaugeNN=<module>!<gauge name>, x, y[, width, height]
struct PanelGaugeLine {
    std::string key;            // "gauge00", as written
    std::string module;         // the module's file name without its extension
    std::string gaugeName;      // the gauge the module must hold
    frame::Point position;             // pixels from the window's top left corner
    std::optional<frame::Size> size;   // the size the line asks the gauge to be drawn at
    int line;
};

// A [WindowNN] section.
struct PanelWindow {
    std::string section;        // "Window00", as written
    std::optional<frame::Size> sizeMm; // size_mm, which the bench takes as pixels
    std::vector<PanelGaugeLine> gauges;  // in file order
    int line;                   // the section's header
};

struct PanelFile {
    std::string source;                 // the file's name, for messages
    std::vector<PanelWindow> windows;   // in file order
    // Sections and keys the bench does not use, each once, in the order
    // first met: "[Window Titles]", "position", "ident".
    std::vector<std::string> ignored;
};

Result<PanelFile> ParsePanelFile(const std::string& text, const std::string& source);

// One line that names what the file holds and the bench leaves alone; empty
// when there is nothing.
std::string IgnoredNote(const PanelFile& file);

// Keys, sections, gauge and module names compare in any case, as the
// simulator's file names do: each side lowered, byte by byte.
std::string LowerCase(std::string text);

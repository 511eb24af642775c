#pragma once
// The simulator's panel configuration file as the bench reads it: the
// windows that hold gauges, their keys and the gauge lines in them.
// INI-style sections, key=value lines, `//` and `;` comments, CR LF, LF or
// CR line ends, section names and keys in any case. Pure: text in, a record
// out, or the first fault as FILE:LINE: message.
//
// What the simulator's profile reader takes leniently opens with a note:
// a number's whole part ("200.0" is 200, "-3.5" is -3), a leading '+',
// a gauge line's fields past the fifth (left alone), and a DOS end-of-file
// byte (0x1A), which ends the text read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "flight/text/TextFile.h"
#include "frame/Elements.h"

namespace bench {

// The size a gauge line asks for, in its window's size_mm units: width and
// height, or the width alone, the height then keeping the gauge's aspect.
struct GaugeLineSize {
    int32_t width;
    std::optional<int32_t> height;
};

// Bytes of the text read: `length` of them from `offset`.
struct TextSpan {
    size_t offset;
    size_t length;
};

// gaugeNN=<module>!<gauge name>, x, y[, w[, h]]   (the later simulators' form)
// gaugeNN=<module>, x, y[, w[, h]]                (FS98's form: the module holds one gauge)
struct PanelGaugeLine {
    std::string key;                     // "gauge00", as written
    std::string module;                  // the module's file name without its extension
    std::string gaugeName;               // the gauge the module must hold; empty in the one-name form
    frame::Point position;                      // from the window's top left corner; may be negative
    std::optional<GaugeLineSize> size;   // none: the gauge keeps its own size
    int line;
    // Where the line lies in the text read, so that a writer changes its
    // numbers and keeps every other byte: the line, its numbers x, y[, w[,
    // h]] as written (without the blanks around them), and the earlier lines
    // of the same key that this one overrides.
    flight::LineSpan span;
    std::vector<TextSpan> numbers;       // as written: "+200" and "200.0" too
    std::vector<flight::LineSpan> overridden;
};

// The gauge's size on its window: the line's width and height, the line's
// width with the height that keeps `own`'s aspect (rounded, at least 1), or
// `own` when the line gives no size.
frame::Size ResolveGaugeSize(const std::optional<GaugeLineSize>& asked, frame::Size own);

// size_mm=W,H, or size_mm=W with the height following the window's
// background bitmap (or, without one, the extent of its gauges).
struct WindowSizeMm {
    int32_t width;
    std::optional<int32_t> height;
};

// A [WindowNN] section.
struct PanelWindow {
    std::string section;                  // "Window00", as written
    int32_t number;                       // NN
    std::optional<WindowSizeMm> sizeMm;
    std::string background;               // file=, the bitmap's name in the panel folder; empty without
    std::string title;                    // from [Window Titles] windowNN=; empty without
    std::optional<int32_t> position;      // position=, 0 (upper left) to 8 (lower right)
    std::vector<PanelGaugeLine> gauges;   // in file order
    int line;                             // the section's header
    flight::LineSpan lastLine;            // the section's last key=value line, or its header without one
};

struct PanelFile {
    std::string source;                 // the file's name, for messages
    std::vector<PanelWindow> windows;   // in file order
    // Sections and keys the bench does not use, each once, in the order
    // first met: "[Views]", "visible", "ident".
    std::vector<std::string> ignored;
    // What the reader took in a way the writer may not have meant, each a
    // FILE:LINE: message: a key given twice, of which the last counts, and
    // the lenient forms above.
    std::vector<std::string> notes;
};

Result<PanelFile> ParsePanelFile(const std::string& text, const std::string& source);

// The line's own name, as it names what it places: "Cessna!Airspeed", or
// the module alone in FS98's form.
std::string GaugeLineName(const PanelGaugeLine& line);

// NN of a gaugeNN key in any case ("Gauge07" is 7); none for another key.
std::optional<int32_t> GaugeKeyNumber(const std::string& key);

// One line that names what the file holds and the bench leaves alone; empty
// when there is nothing.
std::string IgnoredNote(const PanelFile& file);

}  // namespace bench

// The background bitmaps of our example aircraft panel: a main instrument
// panel, dark grey-green, with panel lines, screw heads and a labelled blank
// cut-out wherever the panel file puts a gauge (8-bit, its own colour
// table, as panels of the simulator's day were saved), and the bezel of
// the radio stack's window (24-bit, so the bench reads both formats).
//
//   bitmapgen_example_panel [--fonts DIR] FOLDER
//
// writes FOLDER/panel_main.bmp and FOLDER/panel_radio.bmp. The cut-outs
// below match the gauge lines of packaging/example-aircraft/panel/panel.cfg.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/bitmapgen/BmpFile.h"
#include "tools/bitmapgen/CairoCanvas.h"
#include "tools/bitmapgen/Fonts.h"
#include "tools/bitmapgen/Paint.h"

namespace bitmapgen {
namespace {

constexpr int32_t kMainWidth = 1024;
constexpr int32_t kMainHeight = 384;
constexpr int32_t kRadioWindowWidth = 245;  // the radio stack at half size, 229 x 612, with an 8-pixel bezel
constexpr int32_t kRadioWindowHeight = 628;

constexpr host::Rgb kPanelPaint{62, 70, 64};
constexpr host::Rgb kCutOut{26, 28, 27};  // dark, never pure black: black is the simulator's see-through colour
constexpr host::Rgb kLabel{214, 214, 200};
constexpr host::Rgb kGroove{36, 41, 37};

struct CutOut {
    const char* label;
    Box box;
    bool round;
};

// Where the panel file's gauge lines put the aircraft's gauges and ours.
const CutOut kCutOuts[] = {
    {"AIRSPEED", {40, 60, 120, 120}, true},
    {"TURN COORD", {40, 220, 120, 120}, true},
    {"ADI", {180, 63, 276, 258}, false},
    {"ALTIMETER", {476, 60, 120, 120}, true},
    {"HEADING", {476, 220, 120, 120}, true},
    {"VERT SPEED", {616, 60, 120, 120}, true},
    {"CLOCK", {616, 220, 120, 120}, true},
    {"TACH", {770, 50, 90, 90}, true},
    {"FUEL", {890, 50, 90, 90}, true},
    {"OIL T/P", {770, 160, 90, 90}, true},
    {"SUCTION", {890, 160, 90, 90}, true},
    {"MAGNETOS", {770, 290, 100, 60}, false},
    {"FLAPS", {900, 272, 70, 80}, false},
};

void PanelFace(cairo_t* cr, int32_t width, int32_t height) {
    SetColour(cr, kPanelPaint);
    cairo_paint(cr);
    // A cast, painted sheet: a faint mottle, lighter towards the top.
    for (int32_t y = 0; y < height; y += 2) {
        for (int32_t x = 0; x < width; x += 2) {
            const double shade = 0.06 * (Mottle(x, y, 24) - 0.5) + 0.04 * (0.5 - static_cast<double>(y) / height);
            SetColour(cr, shade > 0 ? host::Rgb{255, 255, 255} : host::Rgb{0, 0, 0}, shade > 0 ? shade : -shade);
            cairo_rectangle(cr, x, y, 2, 2);
            cairo_fill(cr);
        }
    }
}

void Groove(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_set_line_width(cr, 2);
    SetColour(cr, kGroove);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    SetColour(cr, Mix(kPanelPaint, host::Rgb{255, 255, 255}, 0.25));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x0 + 1.5, y0 + 1.5);
    cairo_line_to(cr, x1 + 1.5, y1 + 1.5);
    cairo_stroke(cr);
}

void ScrewsAtCorners(cairo_t* cr, const Box& box, double inset, double radius) {
    double angle = 0.4;
    for (double y : {box.y + inset, box.bottom() - inset}) {
        for (double x : {box.x + inset, box.right() - inset}) Screw(cr, x, y, radius, angle += 0.7);
    }
}

TrueColourPicture MainPanel() {
    CairoCanvas canvas(kMainWidth, kMainHeight);
    cairo_t* cr = canvas.cr();
    PanelFace(cr, kMainWidth, kMainHeight);
    // The sheet's joints: the flight group, the engine group, the glare shield's edge.
    Groove(cr, 0, 30, kMainWidth, 30);
    Groove(cr, 752, 30, 752, kMainHeight);
    ScrewsAtCorners(cr, Box{0, 30, 752, kMainHeight - 30.0}, 12, 5);
    ScrewsAtCorners(cr, Box{752, 30, kMainWidth - 752.0, kMainHeight - 30.0}, 12, 5);
    SetColour(cr, kLabel);
    TextCentred(cr, Typeface::kSansBold, 13, "EXAMPLE AIRCRAFT", 376, 16);
    for (const CutOut& cut : kCutOuts) {
        const Box& box = cut.box;
        if (cut.round) {
            // A round hole in the sheet, and the four screws of the instrument behind it.
            SetColour(cr, kGroove);
            CirclePath(cr, box.centreX(), box.centreY(), box.width / 2 + 2);
            cairo_fill(cr);
            SetColour(cr, kCutOut);
            CirclePath(cr, box.centreX(), box.centreY(), box.width / 2 - 1);
            cairo_fill(cr);
            const double reach = box.width / 2 - 4;
            double angle = 0.2;
            for (double dx : {-1.0, 1.0}) {
                for (double dy : {-1.0, 1.0}) Screw(cr, box.centreX() + dx * reach * 0.83, box.centreY() + dy * reach * 0.83, 3.5, angle += 0.9);
            }
        } else {
            Recess(cr, box, 6, kCutOut);
        }
        SetColour(cr, kLabel);
        TextCentred(cr, Typeface::kSansBold, 11, cut.label, box.centreX(), box.centreY());
    }
    return canvas.Opaque();
}

TrueColourPicture RadioBezel() {
    CairoCanvas canvas(kRadioWindowWidth, kRadioWindowHeight);
    cairo_t* cr = canvas.cr();
    PanelFace(cr, kRadioWindowWidth, kRadioWindowHeight);
    Recess(cr, Box{6, 6, kRadioWindowWidth - 12.0, kRadioWindowHeight - 12.0}, 4, kCutOut);
    ScrewsAtCorners(cr, Box{0, 0, static_cast<double>(kRadioWindowWidth), static_cast<double>(kRadioWindowHeight)}, 3.5, 2.5);
    return canvas.Opaque();
}

constexpr const char* kUsage =
    "usage: bitmapgen_example_panel [--fonts DIR] FOLDER\n"
    "Draws the example aircraft panel's background bitmaps into FOLDER:\n"
    "  panel_main.bmp   the main instrument panel, 1024x384, 8 bits with its own colour table\n"
    "  panel_radio.bmp  the radio stack window's bezel, 245x628, 24 bits\n"
    "  --fonts DIR      the folder of the Liberation 2 fonts (default " GAUGES_FONT_DIR ")\n";

}  // namespace
}  // namespace bitmapgen

int main(int argc, char** argv) {
    using namespace bitmapgen;
    std::string fonts = GAUGES_FONT_DIR;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc) {
            fonts = argv[++i];
        } else if (argv[i][0] != '-' && folder.empty()) {
            folder = argv[i];
        } else {
            std::fprintf(stderr, "bitmapgen_example_panel: unexpected '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    if (folder.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (Status loaded = LoadFonts(fonts); !loaded) {
        std::fprintf(stderr, "bitmapgen_example_panel: %s\n", loaded.message().c_str());
        return 1;
    }
    Result<host::IndexedBitmap> main = Quantize(MainPanel());
    Status written = main ? WriteBmpFile(*main, folder + "/panel_main.bmp") : Status(main.error());
    if (written) written = WriteFileBytes(EncodeBmp24File(RadioBezel()), folder + "/panel_radio.bmp");
    if (!written) {
        std::fprintf(stderr, "bitmapgen_example_panel: %s\n", written.message().c_str());
        return 1;
    }
    return 0;
}

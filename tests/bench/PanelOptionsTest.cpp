// The skins with a panel file: --adi-skin is refused, since the file's line
// names the ADI's module; --radio-skin chooses the folder a module is looked
// for in, and a note says when it chose nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/command/PanelOptions.h"

using namespace bench;

namespace {

// Runs the arguments through the real option parser, so each test checks options as a command line
// would set them. A failed parse is reported with EXPECT, because ASSERT's bare return does not
// compile in a function that returns a value; the caller then goes on with whatever was read.
PanelOptions Read(const std::vector<std::string>& arguments) {
    PanelOptions options;
    // The module paths and the note's text in the tests below repeat this folder, so they have to
    // change with it.
    options.gaugesFolder = "/gauges";
    bool help = false;
    const Status read = ReadArguments(arguments, {}, PanelValueOptions(options), help);
    EXPECT_TRUE(read) << read.message();
    return options;
}

// The refusal depends on both options being given, not on their order or value: "blue" before
// --panel is refused although it equals the default.
TEST(PanelOptions, TheAdiSkinIsRefusedWithAPanelFile) {
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        bool refused;
    } rows[] = {
        {"--adi-skin with --panel", {"--panel", "p.cfg", "--adi-skin", "grey"}, true},
        {"--adi-skin blue, the default, with --panel", {"--adi-skin", "blue", "--panel", "p.cfg"}, true},
        {"--adi-skin alone", {"--adi-skin", "grey"}, false},
        {"--panel alone", {"--panel", "p.cfg"}, false},
        {"--radio-skin with --panel", {"--panel", "p.cfg", "--radio-skin", "grey"}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Status checked = CheckPanelOptions(Read(row.arguments));
        EXPECT_EQ(!checked, row.refused);
        if (row.refused) {
            // Compared whole, so any rewording of the message has to be made here too.
            EXPECT_EQ(checked.message(),
                      "--adi-skin chooses the standard panel's ADI; with --panel the file's gauge line names the ADI's "
                      "module: Vrex_Blue_ADI or Vrex_Grey_ADI");
        }
    }
}

// Only the label and path vary; position and window check are left at zero and none.
GaugePlacement Placed(const std::string& label, const std::string& modulePath) {
    return GaugePlacement{label, modulePath, 0, 0, std::nullopt};
}

TEST(PanelOptions, TheRadioSkinNotesWhenItChoseNoModule) {
    // One module under /gauges/grey is enough to keep "grey" from being noted, though the ADI lies
    // directly in /gauges.
    const std::vector<GaugePlacement> fromSkinFolder{Placed("adi", "/gauges/Vrex_Blue_ADI.so"),
                                                     Placed("radio", "/gauges/grey/qv737_Radio.so")};
    const std::vector<GaugePlacement> fromGaugesFolder{Placed("adi", "/gauges/Vrex_Blue_ADI.so"),
                                                       Placed("radio", "/gauges/qv737_Radio.so")};
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        // A reference to one of the two vectors above, which must outlive the rows.
        const std::vector<GaugePlacement>& gauges;
        bool noted;
    } rows[] = {
        {"the radio from the skin's folder", {"--panel", "p.cfg", "--radio-skin", "grey"}, fromSkinFolder, false},
        {"every module in the gauges folder", {"--panel", "p.cfg", "--radio-skin", "grey"}, fromGaugesFolder, true},
        {"the radio from the other skin's folder", {"--panel", "p.cfg", "--radio-skin", "tan"}, fromSkinFolder, true},
        {"no --radio-skin", {"--panel", "p.cfg"}, fromGaugesFolder, false},
        {"the standard panel", {"--radio-skin", "grey"}, fromGaugesFolder, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string note = RadioSkinNote(Read(row.arguments), PanelLayout{row.gauges, frame::Size{0, 0}, {}, {}, {}, {}});
        if (row.noted) {
            // The search starts after the note's opening words, which stay unchecked.
            EXPECT_NE(note.find(" chose no module: every module the panel loads lies in the gauges folder /gauges itself"),
                      std::string::npos)
                << note;
        } else {
            EXPECT_EQ(note, "");
        }
    }
}

}  // namespace

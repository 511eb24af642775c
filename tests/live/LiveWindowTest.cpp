// `gaugebench live` in a real window on an Xvfb display of the test's own,
// with SDL's x11 video and dummy audio drivers: real pointer and key events
// go in, the window's pixels and pointer come out, and the event log the
// program writes on quitting tells what the gauges did and sounded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/output/PngFile.h"
#include "bench/panel/PanelLayout.h"
#include "frame/Elements.h"
#include "tests/live/XDisplay.h"

using namespace bench;
using namespace frame;

namespace fs = std::filesystem;

namespace {

// Panel pixels (the window is at scale 1): the NAV1 head of the radio stack
// and the ADI's attitude sphere.
constexpr PixelRect kNav1Left{44, 293, 129, 33};
constexpr PixelRect kNav1Right{283, 293, 129, 33};
constexpr PixelRect kNav1Lever{179, 432, 100, 21};
constexpr Point kNav1LeftUpperLeftQuarter{86, 376};
constexpr Point kNav1LeftLowerLeftQuarter{86, 426};
constexpr Point kNav1Transfer{229, 442};
constexpr Point kEmptyPanel{600, 800};
constexpr int32_t kSphereCentreX = 470 + 139;
constexpr int32_t kHorizonColumnOffset = 62;  // clear of the aircraft symbol
constexpr int32_t kSphereTop = 60;
constexpr int32_t kSphereHeight = 125;

bool Green(Rgba pixel) { return pixel.g > 150 && pixel.r < 120 && pixel.b < 120; }
bool Sky(Rgba pixel) { return pixel.b > pixel.r + 40; }
bool Ground(Rgba pixel) { return pixel.r > pixel.b + 20; }

bool HasGreen(const Canvas& canvas) {
    return std::any_of(canvas.pixels().begin(), canvas.pixels().end(), Green);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The standard panel's layout written as a panel file: the radio stack's
// window on the left, the ADI's to its right.
constexpr const char* kStandardPanelFile =
    "[Window Titles]\nWindow00=Radio stack\nWindow01=ADI\n"
    "[Window00]\nsize_mm=458,1225\nposition=0\ngauge00=qv737_Radio, 0, 0\n"
    "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 0, 0\n";

class LiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";
        folder = fs::path(LIVE_TEST_DIR) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // Starts the live panel at scale 1 and waits for its first picture.
    // SDL's sound goes to its dummy driver unless `audioDriver` says otherwise.
    void Start(const std::vector<std::string>& options, const std::vector<std::string>& audioDriver = {"SDL_AUDIODRIVER=dummy"}) {
        std::vector<std::string> command{GAUGEBENCH_PATH, "live", "--scale", "1", "--log", (folder / "events.csv").string(),
                                         "--screenshots", folder.string()};
        command.insert(command.end(), options.begin(), options.end());
        std::vector<std::string> environment{"DISPLAY=" + xvfb.display(), "SDL_VIDEODRIVER=x11"};
        environment.insert(environment.end(), audioDriver.begin(), audioDriver.end());
        program = std::make_unique<ChildProcess>(command, environment, (folder / "output.txt").string());
        x = std::make_unique<XClient>(xvfb.display());
        ASSERT_TRUE(x->connected());
        ASSERT_TRUE(WaitUntil([&] { return x->FindWindow("gaugebench live"); })) << Output();
        // The frequency windows turn green at the radio's first refresh.
        ASSERT_TRUE(WaitUntil([&] { return HasGreen(Grab(kNav1Left)); })) << Output();
    }

    Canvas Grab(const PixelRect& rect) { return x->Grab(rect.x, rect.y, rect.width, rect.height); }

    // Quits with the Q key, answering the question with `answer` when
    // edits are unsaved; the log is written on the way out.
    std::string QuitAndReadLog(const char* answer = nullptr) {
        x->MoveTo(kEmptyPanel.x, kEmptyPanel.y);
        x->PressKey("q");
        if (answer != nullptr) x->PressKey(answer);
        const std::optional<int> status = program->Wait(20);
        EXPECT_EQ(status, 0) << Output();
        return ReadAll(folder / "events.csv");
    }

    std::string Output() const { return ReadAll(folder / "output.txt"); }

    // The standard panel written as a panel file and shown in edit mode.
    void StartEditing(const fs::path& panel) {
        std::ofstream(panel) << kStandardPanelFile;
        Start({"--audio", "none", "--panel", panel.string()});
        x->MoveTo(kEmptyPanel.x, kEmptyPanel.y);
        x->PressKey("e");
        ASSERT_TRUE(WaitUntil([&] { return x->Title().find("editing") != std::string::npos; })) << x->Title();
    }

    // The first row down a column of the sphere where the ground shows.
    int32_t HorizonRow(int32_t column) {
        const Canvas strip = x->Grab(column, kSphereTop, 1, kSphereHeight);
        bool skyAbove = false;
        for (int32_t y = 0; y < strip.height(); ++y) {
            if (Ground(strip.at(0, y)) && skyAbove) return kSphereTop + y;
            skyAbove = skyAbove || Sky(strip.at(0, y));
        }
        return -1;
    }

    XvfbServer xvfb{1024, 1300};
    fs::path folder;
    std::unique_ptr<ChildProcess> program;
    std::unique_ptr<XClient> x;
};

TEST_F(LiveWindowTest, AKnobClickRaisesNav1LeftAndTheTransferSwitchClicksAndTurnsTheRightSideGreen) {
    Start({"--audio", "recorder"});
    const Canvas leftBefore = Grab(kNav1Left);
    EXPECT_FALSE(HasGreen(Grab(kNav1Right)));

    x->Click(kNav1LeftUpperLeftQuarter.x, kNav1LeftUpperLeftQuarter.y);
    ASSERT_TRUE(WaitUntil([&] { return Grab(kNav1Left).pixels() != leftBefore.pixels(); })) << "108.00 stays";
    EXPECT_TRUE(HasGreen(Grab(kNav1Left)));

    const Canvas leverBefore = Grab(kNav1Lever);
    x->Click(kNav1Transfer.x, kNav1Transfer.y);
    ASSERT_TRUE(WaitUntil([&] { return Grab(kNav1Lever).pixels() != leverBefore.pixels(); })) << "the lever stays";
    ASSERT_TRUE(WaitUntil([&] { return HasGreen(Grab(kNav1Right)) && !HasGreen(Grab(kNav1Left)); }))
        << "the active side stays on the left";

    const std::string log = QuitAndReadLog();
    EXPECT_NE(log.find(",radio,event,0x100ac,parameter 0x900\n"), std::string::npos) << "109.00 is not sent\n" << log;
    EXPECT_NE(log.find(",radio,sound,qvSwitchThrow.wav,start\n"), std::string::npos) << log;
}

TEST_F(LiveWindowTest, TheRightArrowKeyBanksTheSphereAgainstTheBank) {
    Start({"--audio", "sdl"});
    const int32_t leftLevel = HorizonRow(kSphereCentreX - kHorizonColumnOffset);
    const int32_t rightLevel = HorizonRow(kSphereCentreX + kHorizonColumnOffset);
    ASSERT_GT(leftLevel, 0);
    EXPECT_NEAR(leftLevel, rightLevel, 2) << "level flight shows a level horizon";

    x->MoveTo(kEmptyPanel.x, kEmptyPanel.y);
    for (int i = 0; i < 6; ++i) x->PressKey("Right");  // 30 degrees right
    // Banked right, the horizon rises on the right: 62 px out, by tan 30 of it.
    EXPECT_TRUE(WaitUntil([&] {
        const int32_t left = HorizonRow(kSphereCentreX - kHorizonColumnOffset);
        const int32_t right = HorizonRow(kSphereCentreX + kHorizonColumnOffset);
        return right > 0 && left - right > 2 * 30 && left - right < 2 * 42;
    })) << "left " << HorizonRow(kSphereCentreX - kHorizonColumnOffset) << ", right "
        << HorizonRow(kSphereCentreX + kHorizonColumnOffset);

    // Every sound of both gauges has its buffer on SDL's dummy driver: three
    // of the radio stack's, fourteen of the ADI's, and their devices.
    const std::string log = QuitAndReadLog();
    const std::string audio = ",panel,audio,sdl,\"driver dummy, ";
    const size_t row = log.find(audio);
    ASSERT_NE(row, std::string::npos) << log;
    EXPECT_GE(std::stoi(log.substr(row + audio.size())), 17) << log.substr(row, 80);
}

TEST_F(LiveWindowTest, ThePointerTakesTheAreasShapeAndShowsItsHelp) {
    Start({"--audio", "none"});
    // Each move below lands on an area of another shape than the last, so
    // the program has seen the move once the pointer's picture changes.
    PointerPicture last = x->Pointer();
    const auto pointerAt = [&](Point at) {
        x->MoveTo(at.x, at.y);
        EXPECT_TRUE(WaitUntil([&] { return !(x->Pointer() == last); })) << "at " << at.x << "," << at.y;
        last = x->Pointer();
        return last;
    };
    const PixelRect helpSpot{kNav1LeftUpperLeftQuarter.x + 24, kNav1LeftUpperLeftQuarter.y + 28, 20, 8};

    const PointerPicture plain = pointerAt(kEmptyPanel);
    const Canvas withoutHelp = Grab(helpSpot);
    const PointerPicture up = pointerAt(kNav1LeftUpperLeftQuarter);
    EXPECT_TRUE(WaitUntil([&] { return Grab(helpSpot).pixels() != withoutHelp.pixels(); })) << "no help shown";
    const PointerPicture down = pointerAt(kNav1LeftLowerLeftQuarter);
    const PointerPicture hand = pointerAt(kNav1Transfer);

    EXPECT_FALSE(up == plain);
    EXPECT_FALSE(hand == plain);
    EXPECT_FALSE(hand == up);
    // The arrows point at their hot spot: the up arrow's tip is its top row,
    // the down arrow's its bottom row.
    EXPECT_EQ(up.hotY, 0);
    EXPECT_EQ(down.hotY, down.height - 1);
    EXPECT_EQ(up.width, down.width);

    pointerAt(kEmptyPanel);
    EXPECT_TRUE(WaitUntil([&] { return Grab(helpSpot).pixels() == withoutHelp.pixels(); })) << "the help stays";
    QuitAndReadLog();
}

TEST_F(LiveWindowTest, TheScreenshotKeySavesWhatTheWindowShowsIntoAFolderItMakes) {
    const fs::path shots = folder / "shots" / "today";
    Start({"--audio", "none", "--screenshots", shots.string()});
    x->MoveTo(kEmptyPanel.x, kEmptyPanel.y);
    x->PressKey("F12");
    fs::path shot;
    ASSERT_TRUE(WaitUntil([&] {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(shots, error)) {
            if (entry.path().extension() == ".png") shot = entry.path();
        }
        return !shot.empty();
    })) << Output();
    // The window shows the panel alone once the help of the pointer's last
    // area is gone; the saved picture must be that, pixel for pixel.
    Canvas window;
    size_t differ = 0;
    const bool same = WaitUntil([&] {
        window = x->Grab(0, 0, 746, 1225);
        Result<Canvas> saved = ReadPng(shot.string());
        if (!saved || saved->width() != window.width() || saved->height() != window.height()) return false;
        differ = 0;
        for (size_t i = 0; i < window.pixels().size(); ++i) differ += saved->pixels()[i] != window.pixels()[i] ? 1 : 0;
        return differ == 0;
    });
    if (!same) (void)WritePng((folder / "window.png").string(), window);
    EXPECT_TRUE(same) << differ << " pixels differ; the window is in " << (folder / "window.png");
    QuitAndReadLog();
    EXPECT_NE(Output().find("screenshot " + shot.string()), std::string::npos) << Output();
}

TEST_F(LiveWindowTest, AScreenshotThatCannotBeSavedIsToldInTheWindowTitle) {
    std::ofstream(folder / "a-file") << "not a folder";
    Start({"--audio", "none", "--screenshots", (folder / "a-file" / "shots").string()});
    EXPECT_EQ(x->Title(), "gaugebench live");
    x->MoveTo(kEmptyPanel.x, kEmptyPanel.y);
    x->PressKey("F12");
    EXPECT_TRUE(WaitUntil([&] { return x->Title().find("screenshot not saved: ") != std::string::npos; })) << x->Title();
    EXPECT_NE(x->Title().find((folder / "a-file").string()), std::string::npos) << "the title names the folder: " << x->Title();
    const std::string log = QuitAndReadLog();
    EXPECT_NE(log.find(",panel,screenshot,"), std::string::npos) << log;
}

TEST_F(LiveWindowTest, WithoutASoundCardItSaysSoInOneLineAndKeepsTheLibrariesQuiet) {
    // ALSA with a card that no machine has: every open fails, and ALSA tells
    // each failure on standard error unless the bench keeps it quiet.
    Start({"--audio", "sdl"}, {"SDL_AUDIODRIVER=alsa", "ALSA_CARD=gaugebench-no-such-card"});
    const std::string log = QuitAndReadLog();
    EXPECT_NE(Output().find("gaugebench live: no sound device; the bench is silent"), std::string::npos) << Output();
    EXPECT_EQ(Output().find("ALSA"), std::string::npos) << Output();
    EXPECT_NE(log.find(",panel,audio,sdl,0 sound objects\n"), std::string::npos) << log;
}


// Edit mode: E turns it on, a drag moves the ADI while the gauges fly, a
// click no longer reaches the gauges' areas, Ctrl+Z undoes the move, and
// the title says whether edits are unsaved.
TEST_F(LiveWindowTest, EditModeDragsAGaugeAndUndoesItAndKeepsClicksFromTheGauges) {
    const fs::path panel = folder / "panel.cfg";
    ASSERT_NO_FATAL_FAILURE(StartEditing(panel));

    const PixelRect adiCorner{470, 0, 40, 40};
    const Canvas before = Grab(adiCorner);
    x->Drag(470 + 100, 100, 470 + 120, 110);
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") != std::string::npos; })) << x->Title();
    ASSERT_TRUE(WaitUntil([&] { return Grab(adiCorner).pixels() != before.pixels(); })) << "the ADI stays where it was";

    x->Click(kNav1LeftUpperLeftQuarter.x, kNav1LeftUpperLeftQuarter.y);  // selects the radio stack, tunes nothing
    x->PressKeyWith("Control_L", "z");  // the last edit: the drag
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") == std::string::npos; })) << x->Title();

    const std::string log = QuitAndReadLog();
    EXPECT_NE(log.find(",panel,edit,dragged,\"Vrex_Blue_ADI, line 11: 20, 10, 276 x 258\"\n"), std::string::npos) << log;
    EXPECT_NE(log.find(",panel,edit,undone,\"Vrex_Blue_ADI, line 11: 0, 0, 276 x 258\"\n"), std::string::npos) << log;
    EXPECT_EQ(log.find(",radio,click,"), std::string::npos) << "a click in edit mode reached the radio\n" << log;
}

// Edit mode's other keys in the window: the corner handle resizes the
// selected ADI, the arrows nudge it (Shift: ten units), Ctrl+Z and Ctrl+Y
// undo and redo, Delete removes its line, and A lists the modules the panel
// lacks where the pointer is, a digit adding one there; Ctrl+S saves them.
TEST_F(LiveWindowTest, EditModeResizesNudgesRedoesRemovesAndAddsAGauge) {
    const fs::path panel = folder / "panel.cfg";
    ASSERT_NO_FATAL_FAILURE(StartEditing(panel));
    constexpr PixelRect kAdi{470, kTitleHeight, 276, 258};
    x->Click(kAdi.x + 100, kAdi.y + 100);  // selects the ADI
    x->Drag(kAdi.right() - 4, kAdi.bottom() - 4, kAdi.right() - 14, kAdi.bottom() - 4);  // its corner handle
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") != std::string::npos; })) << x->Title();
    x->PressKey("Right");
    x->PressKeyWith("Shift_L", "Down");
    x->PressKeyWith("Control_L", "z");
    x->PressKeyWith("Control_L", "y");
    x->PressKey("Delete");

    const PixelRect list{kAdi.x + 30, kAdi.y + 40, 120, 60};
    x->MoveTo(list.x, list.y);
    const Canvas before = Grab(list);
    x->PressKey("a");
    ASSERT_TRUE(WaitUntil([&] { return Grab(list).pixels() != before.pixels(); })) << "no list at the pointer";
    x->PressKey("2");  // Vrex_Blue_ADI, Vrex_Grey_ADI
    x->PressKeyWith("Control_L", "s");
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") == std::string::npos; })) << x->Title();
    std::string expected = kStandardPanelFile;
    expected.replace(expected.find("gauge00=Vrex_Blue_ADI, 0, 0"), std::string::npos, "gauge01=Vrex_Grey_ADI, 30, 40\n");
    EXPECT_EQ(ReadAll(panel), expected);

    const std::string log = QuitAndReadLog();
    const char* const rows[] = {
        ",panel,edit,resized,\"Vrex_Blue_ADI, line 11: 0, 0, 266 x 258\"\n",
        ",panel,edit,nudged,\"Vrex_Blue_ADI, line 11: 1, 0, 266 x 258\"\n",
        ",panel,edit,nudged,\"Vrex_Blue_ADI, line 11: 1, 10, 266 x 258\"\n",
        ",panel,edit,undone,\"Vrex_Blue_ADI, line 11: 1, 0, 266 x 258\"\n",
        ",panel,edit,redone,\"Vrex_Blue_ADI, line 11: 1, 10, 266 x 258\"\n",
        ",panel,edit,removed,\"[Window01] gauge00, out of the file\"\n",
        ",panel,edit,added,\"Vrex_Grey_ADI, line 11: 30, 40, 276 x 258\"\n",
    };
    size_t at = 0;
    for (const char* row : rows) {
        at = log.find(row, at);
        ASSERT_NE(at, std::string::npos) << "no row, or out of order: " << row << log;
    }
}

// Another editor saves the panel file: the window shows the new layout by
// itself while the gauges fly on, keeping what was tuned; a file that no
// longer reads is named with its line, and the last good layout stays.
TEST_F(LiveWindowTest, APanelFileSavedElsewhereIsReadAgainAndABrokenOneKeepsTheLastLayout) {
    const fs::path panel = folder / "panel.cfg";
    std::ofstream(panel) << kStandardPanelFile;
    Start({"--audio", "none", "--panel", panel.string()});
    const Canvas untuned = Grab(kNav1Left);
    x->Click(kNav1LeftUpperLeftQuarter.x, kNav1LeftUpperLeftQuarter.y);  // 108.00 to 109.00
    ASSERT_TRUE(WaitUntil([&] { return Grab(kNav1Left).pixels() != untuned.pixels(); }));
    const Canvas tuned = Grab(kNav1Left);

    const PixelRect adiCorner{470, 150, 40, 40};  // below the window's message, at the top
    const Canvas before = Grab(adiCorner);
    std::string moved = kStandardPanelFile;
    moved.replace(moved.rfind("0, 0"), 4, "30, 20");
    std::ofstream(panel) << moved;
    ASSERT_TRUE(WaitUntil([&] { return Grab(adiCorner).pixels() != before.pixels(); })) << "the ADI stays" << Output();
    EXPECT_EQ(Grab(kNav1Left).pixels(), tuned.pixels()) << "the radio stack was started afresh";

    const Canvas movedCorner = Grab(adiCorner);
    std::string broken = kStandardPanelFile;
    broken.replace(broken.rfind("0, 0"), 4, "x, 0");
    std::ofstream(panel) << broken;
    ASSERT_TRUE(WaitUntil([&] { return Output().find("panel.cfg:11:") != std::string::npos; })) << Output();
    EXPECT_EQ(Grab(adiCorner).pixels(), movedCorner.pixels()) << "the last good layout goes";

    const std::string log = QuitAndReadLog();
    EXPECT_NE(log.find(",panel,panel,read again,"), std::string::npos) << log;
}

// Ctrl+S writes the edit into the panel file, changing only the moved
// line's numbers, and keeps the file as it was beside it; another editor's
// save of the file is merged with the edit made after it, which stays
// unsaved until Ctrl+S.
TEST_F(LiveWindowTest, CtrlSSavesOnlyTheEditedNumbersAndAnotherEditorsSaveIsMerged) {
    const fs::path panel = folder / "panel.cfg";
    ASSERT_NO_FATAL_FAILURE(StartEditing(panel));
    x->Drag(470 + 100, 100, 470 + 120, 110);
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") != std::string::npos; })) << x->Title();
    x->PressKeyWith("Control_L", "s");
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") == std::string::npos; })) << x->Title();
    std::string expected = kStandardPanelFile;
    expected.replace(expected.rfind("0, 0"), 4, "20, 10");
    EXPECT_EQ(ReadAll(panel), expected);
    EXPECT_EQ(ReadAll(folder / "panel.cfg.bak"), kStandardPanelFile);

    x->Drag(470 + 100, 100, 470 + 110, 100);  // one more edit, then another editor saves
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") != std::string::npos; })) << x->Title();
    const std::string theirs = std::string("; saved elsewhere\n") + expected;
    std::ofstream(panel) << theirs;
    // The watch sees the other editor's save and merges the edit made here.
    ASSERT_TRUE(WaitUntil([&] { return Output().find("merged with the edits made here") != std::string::npos; })) << Output();
    EXPECT_NE(x->Title().find("unsaved edits"), std::string::npos) << "the edits were dropped: " << x->Title();
    EXPECT_EQ(ReadAll(panel), theirs) << "the merge wrote the file";
    x->PressKeyWith("Control_L", "s");
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") == std::string::npos; })) << x->Title() << Output();
    std::string merged = theirs;
    merged.replace(merged.rfind("20, 10"), 6, "30, 10");
    EXPECT_EQ(ReadAll(panel), merged);
    QuitAndReadLog();
}

// A line that another editor and the window both moved: the window asks,
// both versions shown, writes nothing, and takes the one chosen (ours,
// with O) together with the other editor's other lines; Ctrl+S saves that.
TEST_F(LiveWindowTest, ALineBothChangedIsChosenInTheWindow) {
    const fs::path panel = folder / "panel.cfg";
    ASSERT_NO_FATAL_FAILURE(StartEditing(panel));
    x->Drag(470 + 100, 100, 470 + 120, 110);
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") != std::string::npos; })) << x->Title();
    x->MoveTo(kEmptyPanel.x, kEmptyPanel.y);
    std::string theirs = kStandardPanelFile;
    theirs.replace(theirs.rfind("0, 0"), 4, "40, 40");
    theirs.replace(theirs.find("0, 0"), 4, "5, 0");
    std::ofstream(panel) << theirs;
    ASSERT_TRUE(WaitUntil([&] { return Output().find("choose ours or theirs") != std::string::npos; })) << Output();
    const PixelRect question{0, (kTitleHeight + 1225) / 2 - 90, 746, 180};
    const Canvas asked = Grab(question);
    EXPECT_TRUE(WritePng((folder / "merge-question.png").string(), asked));
    EXPECT_EQ(ReadAll(panel), theirs) << "written before the choice";
    x->PressKey("o");
    ASSERT_TRUE(WaitUntil([&] { return Grab(question).pixels() != asked.pixels(); })) << "the question stays";
    EXPECT_EQ(ReadAll(panel), theirs) << "the choice wrote the file";
    x->PressKeyWith("Control_L", "s");
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") == std::string::npos; })) << x->Title() << Output();
    std::string chosen = theirs;
    chosen.replace(chosen.rfind("40, 40"), 6, "20, 10");
    EXPECT_EQ(ReadAll(panel), chosen);
    const std::string log = QuitAndReadLog();
    EXPECT_NE(log.find(",panel,panel,merged,"), std::string::npos) << log;
}

// Ctrl+Shift+S saves a copy under the name typed in the window, from the
// panel file's folder; the panel file and its unsaved edit stay.
TEST_F(LiveWindowTest, CtrlShiftSSavesACopyUnderATypedName) {
    const fs::path panel = folder / "panel.cfg";
    ASSERT_NO_FATAL_FAILURE(StartEditing(panel));
    x->Drag(470 + 100, 100, 470 + 120, 110);
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") != std::string::npos; })) << x->Title();
    x->PressKeyWith({"Control_L", "Shift_L"}, "s");
    for (const char* key : {"c", "o", "p", "y", "period", "c", "f", "g", "Return"}) x->PressKey(key);
    ASSERT_TRUE(WaitUntil([&] { return Output().find("as a copy") != std::string::npos; })) << Output();
    std::string edited = kStandardPanelFile;
    edited.replace(edited.rfind("0, 0"), 4, "20, 10");
    EXPECT_EQ(ReadAll(folder / "copy.cfg"), edited);
    EXPECT_NE(Output().find("saved " + (folder / "copy.cfg").string()), std::string::npos) << Output();
    EXPECT_EQ(ReadAll(panel), kStandardPanelFile);
    EXPECT_NE(x->Title().find("unsaved edits"), std::string::npos) << x->Title();
    QuitAndReadLog("d");
}

// Unsaved edits go only when the designer says so: Q asks in the window,
// Esc keeps the window and the edits, and D drops them as the window
// closes, which the terminal says; the file stays as it was.
TEST_F(LiveWindowTest, QuittingWithUnsavedEditsAsksAndDDropsThem) {
    const fs::path panel = folder / "panel.cfg";
    ASSERT_NO_FATAL_FAILURE(StartEditing(panel));
    x->Drag(470 + 100, 100, 470 + 120, 110);
    ASSERT_TRUE(WaitUntil([&] { return x->Title().find("unsaved edits") != std::string::npos; })) << x->Title();
    x->MoveTo(kEmptyPanel.x, kEmptyPanel.y);
    const PixelRect middle{746 / 2 - 100, (kTitleHeight + 1225) / 2 - 30, 200, 60};
    const Canvas unasked = Grab(middle);
    x->PressKey("q");
    ASSERT_TRUE(WaitUntil([&] { return Grab(middle).pixels() != unasked.pixels(); })) << "no question in the window";
    x->PressKey("Escape");
    ASSERT_TRUE(WaitUntil([&] { return Grab(middle).pixels() == unasked.pixels(); })) << "the question stays";
    EXPECT_FALSE(program->Wait(0)) << "Esc closed the window";
    EXPECT_NE(x->Title().find("editing"), std::string::npos) << "Esc left edit mode: " << x->Title();
    QuitAndReadLog("d");
    EXPECT_NE(Output().find("closed without saving: the edits to " + panel.string() + " are dropped"), std::string::npos)
        << Output();
    EXPECT_EQ(ReadAll(panel), kStandardPanelFile);
}

TEST(LiveWithoutDisplay, SaysSoInsteadOfDrawingAWindowNobodySees) {
    const fs::path output = fs::path(LIVE_TEST_DIR) / "without-display.txt";
    fs::create_directories(output.parent_path());
    ChildProcess program({GAUGEBENCH_PATH, "live", "--audio", "none"},
                         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"}, output.string());
    EXPECT_EQ(program.Wait(20), 1);
    EXPECT_NE(ReadAll(output).find("gaugebench live: no display to show the window on"), std::string::npos) << ReadAll(output);
}

}  // namespace

// The live controller on the built gauges, driven by plain keys and
// pointer events as the window drives it: unsaved edits are never dropped
// without asking, the panel file's watch leaves them alone and is not fooled
// by our own save or by files beside the panel, the title keeps the edit
// state, the A list offers what the panel lacks in the names' order, and a
// dragged placeholder follows the pointer. And the panel file alone: what
// a save writes, and what its watch sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/panel/PanelLayout.h"
#include "tests/live/LiveEditing.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

// Both gauges, the ADI's window to the right of the radio stack's; no
// title strips, so the ADI's window starts at the panel's top.
const std::string kRadioWindow = "[Window00]\nsize_mm=458,1225\nposition=0\ngauge00=qv737_Radio, 0, 0\n";
const std::string kAdiWindow = "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 0, 0\n";
constexpr int32_t kAdiX = 458 + kWindowGap;
// The same, as another editor or an edit here left them.
const std::string kMovedRadioWindow = "[Window00]\nsize_mm=458,1225\nposition=0\ngauge00=qv737_Radio, 5, 0\n";
const std::string kNudgedAdiWindow = "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 1, 0\n";
const std::string kDraggedAdiWindow = "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 10, 5\n";

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

fs::path EmptyFolder(const std::string& name) {
    const fs::path folder = fs::path(LIVE_TEST_DIR) / "controller" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

LiveOptions OptionsFor(const fs::path& panel) {
    LiveOptions options;
    options.gaugesFolder = GAUGES_DIR;
    options.audio = LiveAudio::None;
    options.panelPath = panel.string();
    options.screenshotFolder = (panel.parent_path() / "shots").string();
    return options;
}

// After one edit (the ADI nudged a unit right), in edit mode or out of it,
// the keys below, or the window's close button and then the keys: whether
// the window stays, asks, and what becomes of the edit.
struct QuestionRow {
    const char* what;
    bool edited;
    bool editing;  // edit mode stays on after the edit
    bool close;    // the window's close button, before the keys
    std::vector<KeyCode> keys;
    bool running;
    bool asking;
    bool unsaved;
    bool saved;  // the file holds the edit
};

void PrintTo(const QuestionRow& row, std::ostream* out) { *out << row.what; }

class LiveQuestionTest : public ::testing::TestWithParam<QuestionRow> {};

TEST_P(LiveQuestionTest, UnsavedEditsAreDroppedOnlyWhenTheDesignerSaysSo) {
    const QuestionRow& row = GetParam();
    const fs::path folder = EmptyFolder(std::string("question-") + row.what);
    const fs::path panel = folder / "panel.cfg";
    const std::string original = kRadioWindow + kAdiWindow;
    std::ofstream(panel, std::ios::binary) << original;
    LiveEditing live(OptionsFor(panel));
    ASSERT_TRUE(live.started());
    LiveController& controller = live.controller();
    live.Key('e');
    if (row.edited) {
        live.Click(kAdiX + 100, 100);
        live.Key(keys::kRight);
        ASSERT_TRUE(controller.unsavedEdits()) << live.said();
    }
    if (!row.editing) live.Key('e');
    if (row.close) controller.Close();
    for (KeyCode key : row.keys) live.Key(key);

    EXPECT_EQ(controller.running(), row.running);
    EXPECT_EQ(!controller.QuestionLines().empty(), row.asking);
    EXPECT_EQ(controller.unsavedEdits(), row.unsaved);
    EXPECT_EQ(controller.editing(), row.editing) << "only E leaves edit mode";
    const std::string edited = kRadioWindow + "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 1, 0\n";
    EXPECT_EQ(ReadAll(panel), row.saved ? edited : original);
    EXPECT_TRUE(live.session().Finish());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LiveQuestionTest,
    ::testing::Values(
        QuestionRow{"EscAsks", true, false, false, {keys::kEscape}, true, true, true, false},
        QuestionRow{"EscAsksAndEscKeeps", true, false, false, {keys::kEscape, keys::kEscape}, true, false, true, false},
        QuestionRow{"QAsksAndDDrops", true, false, false, {'q', 'd'}, false, false, true, false},
        QuestionRow{"QAsksAndSSaves", true, false, false, {'q', 's'}, false, false, false, true},
        QuestionRow{"QAsksAndAnyOtherKeyKeeps", true, false, false, {'q', 'x'}, true, false, true, false},
        QuestionRow{"ClosingAsksAndDDrops", true, false, true, {'d'}, false, false, true, false},
        QuestionRow{"ClosingAsksAndEscKeeps", true, true, true, {keys::kEscape}, true, false, true, false},
        QuestionRow{"EscKeepsEditMode", true, true, false, {keys::kEscape}, true, false, true, false},
        QuestionRow{"QAsksInEditMode", true, true, false, {'q'}, true, true, true, false},
        QuestionRow{"RAsksAndRReadsAgain", true, true, false, {'r', 'r'}, true, false, false, false},
        QuestionRow{"RAsksAndEscKeeps", true, true, false, {'r', keys::kEscape}, true, false, true, false},
        QuestionRow{"WithoutEditsQCloses", false, false, false, {'q'}, false, false, false, false},
        QuestionRow{"WithoutEditsClosingCloses", false, true, true, {}, false, false, false, false}),
    [](const ::testing::TestParamInfo<QuestionRow>& row) { return std::string(row.param.what); });

class LiveControllerTest : public ::testing::Test {
protected:
    void Start(const std::string& text) {
        folder = EmptyFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        panel = folder / "panel.cfg";
        std::ofstream(panel, std::ios::binary) << text;
        live = std::make_unique<LiveEditing>(OptionsFor(panel));
        ASSERT_TRUE(live->started());
    }
    void TearDown() override {
        if (live && live->started()) {
            EXPECT_TRUE(live->session().Finish());
        }
    }
    LiveController& controller() { return live->controller(); }
    // The ADI nudged a unit right: one unsaved edit.
    void NudgeTheAdi() {
        live->Key('e');
        live->Click(kAdiX + 100, 100);
        live->Key(keys::kRight);
        ASSERT_TRUE(controller().unsavedEdits()) << live->said();
    }
    // Another editor saves the file, the file system's clock past ours.
    void SaveElsewhere(const std::string& text) {
        std::ofstream(panel, std::ios::binary) << text;
        fs::last_write_time(panel, fs::last_write_time(panel) + std::chrono::seconds(2));
    }

    fs::path folder;
    fs::path panel;
    std::unique_ptr<LiveEditing> live;
};

// Another editor's save of other lines while edits are unsaved: merged at
// once, the window says so, and the edits stay unsaved, undo included;
// nothing is written.
TEST_F(LiveControllerTest, AnotherEditorsSaveOfOtherLinesIsMergedWithTheUnsavedEdits) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    NudgeTheAdi();
    const std::string theirs = "; theirs\n" + kMovedRadioWindow + kAdiWindow;
    SaveElsewhere(theirs);
    controller().Tick(1);
    controller().Tick(2);
    EXPECT_TRUE(controller().unsavedEdits()) << "the file was read again over the edits";
    EXPECT_EQ(controller().file()->edits().text(), "; theirs\n" + kMovedRadioWindow + kNudgedAdiWindow);
    EXPECT_NE(live->said().find("merged with the edits made here"), std::string::npos) << live->said();
    EXPECT_EQ(ReadAll(panel), theirs);
    live->Key('z', true);
    EXPECT_EQ(controller().file()->edits().text(), theirs) << "the edit is not undone";
}

// Another editor moved the line moved here: both versions are asked about,
// nothing is written or taken until the designer chooses, and the choice is
// the unsaved state; R, asked again, reads their file and drops ours.
struct ChoiceRow {
    const char* what;
    std::vector<KeyCode> choice;
    std::string adiWindow;
    bool unsaved;
};

void PrintTo(const ChoiceRow& row, std::ostream* out) { *out << row.what; }

class LiveMergeChoiceTest : public LiveControllerTest, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(LiveMergeChoiceTest, ALineBothChangedWaitsForTheDesignersChoice) {
    const ChoiceRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    NudgeTheAdi();
    const std::string theirs = kMovedRadioWindow + "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 5, 5\n";
    SaveElsewhere(theirs);
    controller().Tick(1);
    const std::vector<std::string> asked = controller().QuestionLines();
    ASSERT_EQ(asked.size(), 6u) << live->said();
    EXPECT_EQ(asked[1], "[Window01] gauge00");
    EXPECT_EQ(asked[2], "O  ours:    Vrex_Blue_ADI, 1, 0");
    EXPECT_EQ(asked[3], "T  theirs:  Vrex_Blue_ADI, 5, 5");
    live->Key('x');
    live->Key(keys::kRight);
    live->Click(100, 100);
    EXPECT_EQ(controller().QuestionLines(), asked) << "a key or a click chose, or edited, before the choice";
    EXPECT_EQ(controller().file()->edits().text(), kRadioWindow + kNudgedAdiWindow) << "taken before the choice";
    for (KeyCode key : row.choice) live->Key(key);
    EXPECT_TRUE(controller().QuestionLines().empty());
    EXPECT_EQ(controller().file()->edits().text(), kMovedRadioWindow + row.adiWindow) << live->said();
    EXPECT_EQ(controller().unsavedEdits(), row.unsaved);
    EXPECT_EQ(ReadAll(panel), theirs) << "the choice wrote the file";
    live->Key('s', true);
    EXPECT_EQ(ReadAll(panel), kMovedRadioWindow + row.adiWindow) << live->said();
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LiveMergeChoiceTest,
    ::testing::Values(ChoiceRow{"Ours", {'o'}, kNudgedAdiWindow, true},
                      ChoiceRow{"Theirs", {'t'}, "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 5, 5\n",
                                false},
                      ChoiceRow{"RReadsTheirs", {'r', 'r'},
                                "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 5, 5\n", false}),
    [](const ::testing::TestParamInfo<ChoiceRow>& row) { return std::string(row.param.what); });

// A reload, here after our own save, keeps the history of the lines that
// stay: undo walks back from the file as read again.
TEST_F(LiveControllerTest, AReloadKeepsTheUndoHistory) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    NudgeTheAdi();
    live->Key('s', true);
    ASSERT_FALSE(controller().unsavedEdits()) << live->said();
    SaveElsewhere(kMovedRadioWindow + kNudgedAdiWindow);
    controller().Tick(1);
    ASSERT_EQ(controller().file()->edits().text(), kMovedRadioWindow + kNudgedAdiWindow) << live->said();
    EXPECT_FALSE(controller().unsavedEdits());
    live->Key('z', true);
    EXPECT_EQ(live->said(), "");
    EXPECT_EQ(controller().file()->edits().text(), kMovedRadioWindow + kAdiWindow);
}

// A drag under way when another editor saves goes on to its release; the
// save is merged after it.
TEST_F(LiveControllerTest, ADragGoesOnWhenTheFileChanges) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    live->Key('e');
    live->Press(kAdiX + 100, 100);
    live->DragTo(kAdiX + 110, 105, false);
    SaveElsewhere(kMovedRadioWindow + kAdiWindow);
    controller().Tick(1);
    controller().Release();
    EXPECT_EQ(live->said(), "");
    EXPECT_EQ(controller().file()->edits().text(), kRadioWindow + kDraggedAdiWindow) << "the drag was dropped";
    controller().Tick(2);
    EXPECT_EQ(controller().file()->edits().text(), kMovedRadioWindow + kDraggedAdiWindow) << live->said();
    EXPECT_TRUE(controller().unsavedEdits());
}

// An edit the panel cannot fly (none of our gauges left, a placeholder
// alone) is taken back for good: out of the text and out of the history.
TEST_F(LiveControllerTest, AnEditThePanelCannotFlyIsTakenBack) {
    const std::string alone = "[Window00]\nsize_mm=600,400\ngauge00=Vrex_Blue_ADI, 0, 0\n"
                              "gauge01=Cessna!Airspeed, 300, 300, 50, 50\n";
    ASSERT_NO_FATAL_FAILURE(Start(alone));
    live->Key('e');
    live->Click(100, 100);
    live->Key(keys::kDelete);
    EXPECT_NE(live->said().find("none of the panel's gauges"), std::string::npos) << live->said();
    EXPECT_EQ(controller().file()->edits().text(), alone) << "the refused edit stays in the text";
    EXPECT_FALSE(controller().unsavedEdits());
    live->Key('z', true);
    EXPECT_EQ(live->said(), "nothing to undo") << "the refused edit stays in the history";
}

// Ctrl+Shift+S saves a copy under a typed name, from the panel file's
// folder; a file of that name is overwritten only at a second Enter, and
// kept as .bak; the panel file and its unsaved edits stay as they are.
struct CopyRow {
    const char* what;
    const char* there;  // the file of that name before, if any
    std::string typed;
    std::vector<KeyCode> keys;
    const char* copy;  // the name the copy is found under, if any
    bool asking;       // the name is still asked for
};

void PrintTo(const CopyRow& row, std::ostream* out) { *out << row.what; }

class LiveSaveCopyTest : public LiveControllerTest, public ::testing::WithParamInterface<CopyRow> {};

TEST_P(LiveSaveCopyTest, ACopySavedUnderATypedName) {
    const CopyRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    NudgeTheAdi();
    if (row.there != nullptr) std::ofstream(folder / "copy.cfg", std::ios::binary) << row.there;
    controller().Key(KeyPress{'s', true, true, false});
    controller().Type(row.typed);
    for (KeyCode key : row.keys) live->Key(key);

    EXPECT_EQ(!controller().QuestionLines().empty(), row.asking) << live->said();
    if (row.asking && row.there != nullptr) {
        const std::vector<std::string> asked = controller().QuestionLines();
        EXPECT_NE(std::find(asked.begin(), asked.end(), "Enter  overwrite it (it is kept as .bak)   or type another name"),
                  asked.end());
    }
    const std::string edited = kRadioWindow + kNudgedAdiWindow;
    if (row.copy != nullptr) {
        EXPECT_EQ(ReadAll(folder / row.copy), edited) << live->said();
        EXPECT_NE(live->said().find((folder / row.copy).lexically_normal().string()), std::string::npos) << live->said();
    }
    if (row.there != nullptr && (row.copy == nullptr || std::string(row.copy) != "copy.cfg")) {
        EXPECT_EQ(ReadAll(folder / "copy.cfg"), row.there) << "overwritten without asking";
    }
    if (row.there != nullptr && row.copy != nullptr && std::string(row.copy) == "copy.cfg") {
        EXPECT_EQ(ReadAll(folder / "copy.cfg.bak"), row.there);
    }
    EXPECT_EQ(ReadAll(panel), kRadioWindow + kAdiWindow);
    EXPECT_TRUE(controller().unsavedEdits());
}

INSTANTIATE_TEST_SUITE_P(
    Names, LiveSaveCopyTest,
    ::testing::Values(CopyRow{"ANewName", nullptr, "copy.cfg", {keys::kEnter}, "copy.cfg", false},
                      CopyRow{"BackspaceMends", nullptr, "copy.cfgx", {keys::kBackspace, keys::kEnter}, "copy.cfg", false},
                      CopyRow{"APlainPathFromThePanelsFolder", nullptr, "copies/../copy2.cfg", {keys::kEnter},
                              "copy2.cfg", false},
                      CopyRow{"AnExistingFileIsAskedAbout", "mine\n", "copy.cfg", {keys::kEnter}, nullptr, true},
                      CopyRow{"ASecondEnterOverwrites", "mine\n", "copy.cfg", {keys::kEnter, keys::kEnter}, "copy.cfg", false},
                      CopyRow{"EscAfterTheQuestionKeepsTheFile", "mine\n", "copy.cfg", {keys::kEnter, keys::kEscape}, nullptr,
                              false},
                      CopyRow{"AMissingFolderIsRefused", nullptr, "none/copy.cfg", {keys::kEnter}, nullptr, true},
                      CopyRow{"ThePanelFileItselfIsRefused", nullptr, "panel.cfg", {keys::kEnter}, nullptr, true},
                      CopyRow{"EscSavesNone", nullptr, "copy.cfg", {keys::kEscape}, nullptr, false}),
    [](const ::testing::TestParamInfo<CopyRow>& row) { return std::string(row.param.what); });

// Our own save is no change on disk: the panel is not read again, and the
// history stays to undo.
TEST_F(LiveControllerTest, OurOwnSaveIsNotReadAgainAndUndoGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    NudgeTheAdi();
    live->Key('s', true);
    ASSERT_FALSE(controller().unsavedEdits()) << live->said();
    const size_t rowsBefore = bench::Rows(live->session(), "panel").size();
    controller().Tick(1);
    EXPECT_EQ(bench::Rows(live->session(), "panel").size(), rowsBefore) << "the panel was read again after our save";
    live->Key('z', true);
    EXPECT_EQ(live->said(), "");
    EXPECT_EQ(controller().file()->edits().text(), kRadioWindow + kAdiWindow);
}

// A screenshot, saved or not, leaves the title saying what is edited.
TEST_F(LiveControllerTest, AScreenshotKeepsTheTitlesEditState) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    NudgeTheAdi();
    const std::string title = controller().title();
    ASSERT_NE(title.find("(unsaved edits)"), std::string::npos) << title;
    live->Key('k');
    EXPECT_EQ(controller().title(), title);
    ASSERT_TRUE(fs::exists(folder / "shots"));
    live->Key('e');
    const std::string unsaved = controller().title();
    ASSERT_NE(unsaved.find("unsaved edits"), std::string::npos) << unsaved;
    std::ofstream(folder / "blocked") << "a file where the folder would go";
    live.reset();
    LiveOptions options = OptionsFor(panel);
    options.screenshotFolder = (folder / "blocked" / "shots").string();
    live = std::make_unique<LiveEditing>(options);
    ASSERT_TRUE(live->started());
    NudgeTheAdi();
    live->Key('e');
    live->Key(keys::kF12);
    EXPECT_NE(controller().title().find("unsaved edits"), std::string::npos) << controller().title();
    EXPECT_NE(controller().title().find("screenshot not saved"), std::string::npos) << controller().title();
}

// A offers each module the panel does not place, in any case, sorted by
// name in any case, whatever order the folder lists them in.
TEST_F(LiveControllerTest, AOffersTheModulesThePanelLacksInTheNamesOrder) {
    const fs::path gauges = EmptyFolder("gauges");
    for (const char* entry : {"Vrex_Blue_ADI.so", "Vrex_Grey_ADI.so", "tan", "grey", "Sound"}) {
        fs::create_symlink(fs::path(GAUGES_DIR) / entry, gauges / entry);
    }
    for (const char* module : {"zulu", "Alpha", "mike", "Bravo", "yankee", "Charlie"}) {
        std::ofstream(gauges / (std::string(module) + ".so")) << "";
    }
    folder = EmptyFolder("names-order");
    panel = folder / "panel.cfg";
    std::ofstream(panel, std::ios::binary) << kRadioWindow + "[Window01]\nsize_mm=276,258\ngauge00=vrex_blue_adi, 0, 0\n";
    LiveOptions options = OptionsFor(panel);
    options.gaugesFolder = gauges.string();
    live = std::make_unique<LiveEditing>(options);
    ASSERT_TRUE(live->started());
    EXPECT_EQ(controller().AddableModules(),
              (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "mike", "Vrex_Grey_ADI", "yankee", "zulu"}));
}

// A's list takes any number of modules: it shows a page of them, the
// arrows scroll it with the highlight, typed letters narrow it (in any
// case, the name's separators not typed), and Enter adds the highlighted
// module.
TEST_F(LiveControllerTest, AsListScrollsAndTypingNarrowsIt) {
    const fs::path gauges = EmptyFolder("many-gauges");
    for (const char* entry : {"Vrex_Blue_ADI.so", "Vrex_Grey_ADI.so", "tan", "grey", "Sound"}) {
        fs::create_symlink(fs::path(GAUGES_DIR) / entry, gauges / entry);
    }
    for (int i = 1; i <= 12; ++i) {
        std::ofstream(gauges / ("Stock_Gauge" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".so")) << "";
    }
    folder = EmptyFolder("many-modules");
    panel = folder / "panel.cfg";
    std::ofstream(panel, std::ios::binary) << kRadioWindow + kAdiWindow;
    LiveOptions options = OptionsFor(panel);
    options.gaugesFolder = gauges.string();
    live = std::make_unique<LiveEditing>(options);
    ASSERT_TRUE(live->started());
    live->Key('e');
    live->DragTo(kAdiX + 30, 40, false);  // the pointer, no button
    live->Key('a');
    std::vector<std::string> lines = controller().ChooserLines();
    ASSERT_EQ(lines.size(), 2 + kMostChoices + 2) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2], "> 1  Stock_Gauge01");
    EXPECT_EQ(lines[2 + kMostChoices], "(1 to 9 of 13; the arrows scroll)");
    for (int i = 0; i < 12; ++i) live->Key(keys::kDown);
    lines = controller().ChooserLines();
    EXPECT_EQ(lines[2 + kMostChoices - 1], "> 9  Vrex_Grey_ADI") << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2 + kMostChoices], "(5 to 13 of 13; the arrows scroll)");
    live->Key(keys::kPageUp);
    EXPECT_EQ(controller().ChooserLines()[2], "> 1  Stock_Gauge04");

    for (const char c : std::string("zz")) live->Key(c);
    lines = controller().ChooserLines();
    EXPECT_EQ(lines[2], "  no module holds it") << ::testing::PrintToString(lines);
    live->Key(keys::kEnter);
    ASSERT_FALSE(controller().ChooserLines().empty()) << "Enter on an empty list closed it";
    live->Key(keys::kBackspace);
    live->Key(keys::kBackspace);
    for (const char c : std::string("vrexg")) live->Key(c);
    lines = controller().ChooserLines();
    EXPECT_EQ(lines, (std::vector<std::string>{lines[0], "holding \"vrexg\"", "> 1  Vrex_Grey_ADI",
                                               "Enter: the highlighted one; Esc: none"}));
    live->Key(keys::kEnter);
    EXPECT_EQ(live->said(), "");
    EXPECT_TRUE(controller().ChooserLines().empty());
    EXPECT_NE(controller().file()->edits().text().find("gauge01=Vrex_Grey_ADI, 30, 40\n"), std::string::npos)
        << controller().file()->edits().text();
}

// A placeholder follows the pointer while it is dragged, as a gauge does.
TEST_F(LiveControllerTest, ADraggedPlaceholderFollowsThePointer) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + "[Window01]\nsize_mm=600,400\ngauge00=Vrex_Blue_ADI, 0, 0\n"
                                                 "gauge01=Cessna!Airspeed, 300, 300, 50, 50\n"));
    const auto airspeed = [&]() -> std::optional<PixelRect> {
        for (const EditItem& item : controller().view().items) {
            if (item.name == "Cessna!Airspeed") return item.area;
        }
        return std::nullopt;
    };
    live->Key('e');
    ASSERT_TRUE(airspeed());
    ASSERT_EQ(airspeed()->x, kAdiX + 300);
    live->Press(kAdiX + 320, 320);
    live->DragTo(kAdiX + 330, 325, false);
    EXPECT_EQ(airspeed()->x, kAdiX + 310) << "the placeholder stays where it was until the release";
    EXPECT_EQ(airspeed()->y, 305);
    controller().Release();
    EXPECT_EQ(live->said(), "");
    EXPECT_EQ(airspeed()->x, kAdiX + 310);
    EXPECT_NE(controller().file()->edits().text().find("Cessna!Airspeed, 310, 305, 50, 50"), std::string::npos);
}

// Edit mode's status line names the selected line whole: its name, line,
// window and numbers; L hides and shows the labels, and in edit mode
// levels nothing.
TEST_F(LiveControllerTest, TheStatusLineShowsTheSelectedLineWhole) {
    ASSERT_NO_FATAL_FAILURE(Start("[Window Titles]\nWindow00=Radios\nWindow01=ADI\n" + kRadioWindow + kAdiWindow));
    EXPECT_EQ(controller().StatusLine(), "") << "out of edit mode";
    live->Key('e');
    EXPECT_EQ(controller().StatusLine(), "nothing selected: click a gauge, or Tab through the lines");
    const std::optional<PixelRect> adi = [&]() -> std::optional<PixelRect> {
        for (const EditItem& item : controller().view().items) {
            if (item.line == 11) return item.area;
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(adi);
    live->Click(adi->x + 100, adi->y + 100);
    EXPECT_EQ(controller().StatusLine(), "Vrex_Blue_ADI, line 11: 0, 0, 276 x 258 in [Window01] ADI");
    live->Key('g');
    live->Key(keys::kRight);
    EXPECT_EQ(controller().StatusLine(), "Vrex_Blue_ADI, line 11: 5, 0, 276 x 258 in [Window01] ADI  (grid 5)")
        << "G's grid: a nudge goes to the next grid line";
    ASSERT_TRUE(controller().labels());
    live->Key('l');
    EXPECT_FALSE(controller().labels());
    live->Key('l');
    EXPECT_TRUE(controller().labels());
}

// A press on a gauge with a pixel of jitter before the release selects it
// and moves nothing.
TEST_F(LiveControllerTest, APixelOfJitterWhileSelectingMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    live->Key('e');
    live->Press(kAdiX + 100, 100);
    live->DragTo(kAdiX + 101, 101, false);
    controller().Release();
    EXPECT_EQ(controller().selected(), 8);
    EXPECT_FALSE(controller().unsavedEdits()) << controller().file()->edits().text();
}

// A gauge dragged until its top left corner lies on another window moves
// into that window's section: one edit, which undo takes back to its own
// section; a drag whose corner stays on its own window is a move.
TEST_F(LiveControllerTest, AGaugeDraggedOntoAnotherWindowMovesIntoItsSection) {
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    const std::string across = "[Window00]\nsize_mm=458,1225\nposition=0\ngauge00=qv737_Radio, 0, 0\n"
                               "gauge01=Vrex_Blue_ADI, 40, 30\n[Window01]\nsize_mm=276,258\nposition=2\n";
    live->Key('e');
    live->Press(kAdiX + 100, 100);
    live->DragTo(140, 130, false);
    controller().Release();
    EXPECT_EQ(live->said(), "");
    EXPECT_EQ(controller().file()->edits().text(), across);
    const std::vector<std::string> rows = Rows(live->session(), "edit");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "moved to [Window00] Vrex_Blue_ADI, line 5: 40, 30, 276 x 258");
    EXPECT_EQ(controller().selected(), 5) << "the moved line stays selected";
    live->Key('z', true);
    EXPECT_EQ(controller().file()->edits().text(), kRadioWindow + kAdiWindow) << live->said();
    EXPECT_FALSE(controller().unsavedEdits());
    live->Key('y', true);
    live->Key('s', true);
    EXPECT_EQ(ReadAll(panel), across) << live->said();
    live->Press(41, 31);
    live->DragTo(341, 31, false);
    controller().Release();
    EXPECT_NE(controller().file()->edits().text().find("gauge01=Vrex_Blue_ADI, 340, 30\n"), std::string::npos)
        << "most of the gauge over the other window, its corner still on its own: a move";
}

// Tab reaches a line outside its window, which no click can, and Enter
// types its numbers: a move and a resize, one edit each.
TEST_F(LiveControllerTest, TabReachesALineOutsideItsWindowAndEnterTypesItsNumbers) {
    const std::string original =
        kRadioWindow + "[Window01]\nsize_mm=276,258\nposition=2\ngauge00=Vrex_Blue_ADI, 0, 0\n"
                       "gauge01=Cessna!Airspeed, 400, 0, 50, 50\n";
    ASSERT_NO_FATAL_FAILURE(Start(original));
    live->Key('e');
    for (const int line : {4, 8, 9}) {
        live->Key(keys::kTab);
        EXPECT_EQ(controller().selected(), line);
    }
    EXPECT_EQ(controller().StatusLine(), "Cessna!Airspeed, line 9: 400, 0, 50 x 50 in [Window01]");
    live->Key(keys::kEnter);
    EXPECT_EQ(controller().StatusLine(), "line 9: x, y, width, height: 400, 0, 50, 50_  (Enter sets them, Esc cancels)");
    for (int i = 0; i < 20; ++i) live->Key(keys::kBackspace);
    for (const char c : std::string("10, 20, 60, 40")) live->Key(c);
    live->Key(keys::kEnter);
    EXPECT_EQ(live->said(), "");
    EXPECT_EQ(controller().StatusLine(), "Cessna!Airspeed, line 9: 10, 20, 60 x 40 in [Window01]");
    EXPECT_NE(controller().file()->edits().text().find("gauge01=Cessna!Airspeed, 10, 20, 60, 40\n"), std::string::npos)
        << controller().file()->edits().text();
    live->Key('z', true);
    live->Key('z', true);
    EXPECT_EQ(controller().file()->edits().text(), original);
}

// What Enter's entry does with what is typed over the selected ADI's
// numbers (0, 0, 276, 258): numbers taken, or refused and told with the
// text left as it was and the entry open to mend, or Esc's cancel.
struct EntryRow {
    const char* what;
    std::string typed;
    KeyCode last;
    std::string line;  // the ADI's line in the text after
    std::string said;  // part of what the window says
    bool open;         // the entry stays open
};

void PrintTo(const EntryRow& row, std::ostream* out) { *out << row.what; }

class LiveEntryTest : public LiveControllerTest, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(LiveEntryTest, EnterTakesFourWholeNumbersOrChangesNothing) {
    const EntryRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(kRadioWindow + kAdiWindow));
    live->Key('e');
    live->Click(kAdiX + 100, 100);
    live->Key(keys::kEnter);
    for (int i = 0; i < 20; ++i) live->Key(keys::kBackspace);
    for (const char c : row.typed) live->Key(c == '\n' ? keys::kEnter : c);
    live->Key(row.last);
    EXPECT_NE(controller().file()->edits().text().find(row.line + "\n"), std::string::npos)
        << controller().file()->edits().text();
    EXPECT_NE(live->said().find(row.said), std::string::npos) << live->said();
    EXPECT_EQ(controller().StatusLine().find("x, y, width, height: " + row.typed + "_") != std::string::npos, row.open)
        << controller().StatusLine();
}

INSTANTIATE_TEST_SUITE_P(
    Typed, LiveEntryTest,
    ::testing::Values(EntryRow{"MovesAndSizes", "5, 6, 200, 100", keys::kEnter, "gauge00=Vrex_Blue_ADI, 5, 6, 200, 100", "", false},
                      EntryRow{"SpacesAndASizeKept", "7 8 276 258", keys::kEnter, "gauge00=Vrex_Blue_ADI, 7, 8", "", false},
                      EntryRow{"NegativeNumbers", "-3, -4, 276, 258", keys::kEnter, "gauge00=Vrex_Blue_ADI, -3, -4", "", false},
                      EntryRow{"ThreeNumbersAreTold", "5, 6, 200", keys::kEnter, "gauge00=Vrex_Blue_ADI, 0, 0",
                               "four whole numbers", true},
                      EntryRow{"ASignAloneIsTold", "5, -, 200, 100", keys::kEnter, "gauge00=Vrex_Blue_ADI, 0, 0",
                               "four whole numbers", true},
                      EntryRow{"WidthZeroIsTold", "5 6 0 100", keys::kEnter, "gauge00=Vrex_Blue_ADI, 0, 0", "at least 1", true},
                      EntryRow{"EscCancels", "5, 6, 200, 100", keys::kEscape, "gauge00=Vrex_Blue_ADI, 0, 0", "", false}),
    [](const ::testing::TestParamInfo<EntryRow>& row) { return std::string(row.param.what); });

// The panel file alone: a save with no edit writes nothing, and the backup
// holds the file as it was before the first save, whatever is saved after.
TEST(LivePanelFile, TheBackupHoldsTheFileAsItWasBeforeTheFirstSave) {
    const fs::path folder = EmptyFolder("backup");
    const fs::path panel = folder / "panel.cfg";
    const std::string original = kRadioWindow + kAdiWindow;
    std::ofstream(panel, std::ios::binary) << original;
    fs::last_write_time(panel, fs::last_write_time(panel) - std::chrono::hours(1));
    const fs::file_time_type written = fs::last_write_time(panel);
    Result<LivePanelFile> file = LivePanelFile::Open(panel.string());
    ASSERT_TRUE(file) << file.message();

    const Result<std::string> nothing = file->Save();
    ASSERT_TRUE(nothing) << nothing.message();
    EXPECT_EQ(*nothing, "nothing to save: " + panel.string() + " holds every edit");
    EXPECT_EQ(fs::last_write_time(panel), written) << "a save with no edit wrote the file";
    EXPECT_FALSE(fs::exists(folder / "panel.cfg.bak"));

    const GaugeLineRef adi{1, "gauge00"};
    ASSERT_TRUE(file->edits().Move(adi, frame::Point{5, 0}));
    ASSERT_TRUE(file->Save());
    ASSERT_TRUE(file->edits().Move(adi, frame::Point{6, 0}));
    ASSERT_TRUE(file->Save());
    EXPECT_EQ(ReadAll(folder / "panel.cfg.bak"), original) << "a later save overwrote the original";
    EXPECT_NE(ReadAll(panel).find("Vrex_Blue_ADI, 6, 0"), std::string::npos) << ReadAll(panel);
    const fs::file_time_type saved = fs::last_write_time(panel);
    ASSERT_TRUE(file->Save());
    EXPECT_EQ(fs::last_write_time(panel), saved);
    EXPECT_FALSE(file->ChangedOnDisk()) << "our own save";
}

// What the watch looks at: the panel file and the window bitmaps it names,
// nothing else beside them, also where a window has no bitmap; and a file
// that does not read is no change again until it changes once more.
TEST(LivePanelFile, TheWatchSeesThePanelFileAndItsBitmapsAlone) {
    struct Row {
        const char* what;
        std::string text;
    };
    const fs::path bitmaps = fs::path(EXAMPLE_AIRCRAFT_PANEL).parent_path();
    const Row rows[] = {
        {"a window with a bitmap", "[Window00]\nfile=panel_main.bmp\nsize_mm=1024,384\ngauge00=Vrex_Blue_ADI, 0, 0\n"},
        {"a window without one", "[Window00]\nsize_mm=1024,384\ngauge00=Vrex_Blue_ADI, 0, 0\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path folder = EmptyFolder("watched");
        fs::copy_file(bitmaps / "panel_main.bmp", folder / "Panel_Main.bmp");
        const fs::path panel = folder / "panel.cfg";
        std::ofstream(panel, std::ios::binary) << row.text;
        Result<LivePanelFile> file = LivePanelFile::Open(panel.string());
        ASSERT_TRUE(file) << file.message();
        EXPECT_FALSE(file->ChangedOnDisk());
        for (const char* beside : {"events.csv", "panel.cfg.bak", "gaugebench-1.png"}) {
            std::ofstream(folder / beside) << "beside the panel\n";
            fs::last_write_time(folder, fs::last_write_time(folder) + std::chrono::seconds(2));
        }
        EXPECT_FALSE(file->ChangedOnDisk()) << "another file of the folder";

        std::ofstream(panel, std::ios::app) << "gauge01=Vrex_Grey_ADI, x, 0\n";
        fs::last_write_time(panel, fs::last_write_time(panel) + std::chrono::seconds(2));
        ASSERT_TRUE(file->ChangedOnDisk());
        EXPECT_FALSE(file->ReadAgain()) << "a line the reader refuses";
        EXPECT_FALSE(file->ChangedOnDisk()) << "a file that does not read is read again at every look";
    }
}

}  // namespace

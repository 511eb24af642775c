// A saved file is replaced at once, keeps its permissions and leaves its
// previous version as .bak; a file changed on disk, a read-only file or
// folder and a full disk leave it as it was, with a message that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>

#include "bench/panel/FileReplace.h"
#include "bench/panel/PanelEdits.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

fs::path EmptyFolder(const std::string& name) {
    const fs::path folder = fs::path(RUN_TEST_DIR) / "file-replace" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void WriteFile(const fs::path& path, const std::string& bytes, fs::perms permissions = fs::perms(0644)) {
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, permissions);
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

fs::perms Permissions(const fs::path& path) { return fs::status(path).permissions(); }

// A disk with room for `room` more files: the write after them puts half
// its bytes down and fails as a full disk does.
WriteBytes FillsAfter(int room) {
    auto left = std::make_shared<int>(room);
    return [left](int fd, const std::string& bytes) {
        if ((*left)-- > 0) return WriteAll(fd, bytes);
        EXPECT_EQ(WriteAll(fd, bytes.substr(0, bytes.size() / 2)), 0);
        return ENOSPC;
    };
}

TEST(ReplaceTextFile, ReplacesTheFileKeepingItsPermissionsAndItsPreviousVersion) {
    const fs::path folder = EmptyFolder("replaces");
    const fs::path path = folder / "panel.cfg";
    WriteFile(path, "old\r\n", fs::perms(0640));
    WriteFile(folder / "panel.cfg.bak", "older\r\n", fs::perms(0600));

    const SaveOutcome saved = ReplaceTextFile(path.string(), "old\r\n", "new\r\n");
    EXPECT_EQ(saved.kind, SaveOutcome::Kind::Saved);
    EXPECT_EQ(saved.message, "saved " + path.string() + " (the version before it is panel.cfg.bak)");
    EXPECT_EQ(ReadWhole(path), "new\r\n");
    EXPECT_EQ(ReadWhole(folder / "panel.cfg.bak"), "old\r\n");
    EXPECT_EQ(Permissions(path), fs::perms(0640));
    EXPECT_EQ(Permissions(folder / "panel.cfg.bak"), fs::perms(0640)) << "the previous version keeps its permissions too";
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"panel.cfg", "panel.cfg.bak"})) << "no temporary is left";

    // Through a symbolic link the file it names is replaced; the link stays.
    fs::create_symlink("panel.cfg", folder / "link.cfg");
    const SaveOutcome linked = ReplaceTextFile((folder / "link.cfg").string(), "new\r\n", "newer\r\n");
    EXPECT_EQ(linked.kind, SaveOutcome::Kind::Saved) << linked.message;
    EXPECT_TRUE(fs::is_symlink(folder / "link.cfg"));
    EXPECT_EQ(ReadWhole(path), "newer\r\n");
    EXPECT_EQ(ReadWhole(folder / "panel.cfg.bak"), "new\r\n");

    // A later save of the same session keeps the backup of its first.
    const SaveOutcome again = ReplaceTextFile(path.string(), "newer\r\n", "newest\r\n", Backup::Keep);
    EXPECT_EQ(again.kind, SaveOutcome::Kind::Saved) << again.message;
    EXPECT_EQ(again.message, "saved " + path.string() + " (panel.cfg.bak is left as it was)");
    EXPECT_EQ(ReadWhole(path), "newest\r\n");
    EXPECT_EQ(ReadWhole(folder / "panel.cfg.bak"), "new\r\n");
}

TEST(ReplaceTextFile, LeavesTheFileAsItWasWhenItCannotReplaceIt) {
    struct Case {
        const char* what;
        std::optional<std::string> onDisk;  // none: no file
        fs::perms permissions;
        WriteBytes write;
        SaveOutcome::Kind kind;
        std::string why;  // after the path
        std::string backup;  // panel.cfg.bak afterwards
    };
    const Case cases[] = {
        {"another editor saved it", std::string("theirs\n"), fs::perms(0644), WriteAll, SaveOutcome::Kind::ChangedOnDisk,
         " changed on disk since it was read (did another editor save it?); it is not saved over, so that neither version "
         "is lost",
         "older\n"},
        {"another editor removed it", std::nullopt, fs::perms(0644), WriteAll, SaveOutcome::Kind::ChangedOnDisk,
         " is no longer on disk; it is not saved, so that whoever removed it finds it as they left it", "older\n"},
        {"it is read-only", std::string("ours\n"), fs::perms(0444), WriteAll, SaveOutcome::Kind::NotWritten,
         " is not saved: it is read-only; the file is as it was", "older\n"},
        {"the disk fills up at the backup", std::string("ours\n"), fs::perms(0644), FillsAfter(0),
         SaveOutcome::Kind::NotWritten,
         " is not saved: writing panel.cfg.bak failed: No space left on device; the file is as it was", "older\n"},
        {"the disk fills up at the file", std::string("ours\n"), fs::perms(0644), FillsAfter(1),
         SaveOutcome::Kind::NotWritten, " is not saved: writing panel.cfg failed: No space left on device; the file is as it was",
         "ours\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = EmptyFolder("refuses");
        const fs::path path = folder / "panel.cfg";
        WriteFile(folder / "panel.cfg.bak", "older\n");
        if (c.onDisk) WriteFile(path, *c.onDisk, c.permissions);

        const SaveOutcome outcome = ReplaceTextFile(path.string(), "ours\n", "edited\n", Backup::Write, c.write);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.message, path.string() + c.why);
        if (c.onDisk) {
            EXPECT_EQ(ReadWhole(path), *c.onDisk);
            EXPECT_EQ(Permissions(path), c.permissions);
        }
        EXPECT_EQ(ReadWhole(folder / "panel.cfg.bak"), c.backup);
        const std::set<std::string> files = c.onDisk ? std::set<std::string>{"panel.cfg", "panel.cfg.bak"}
                                                     : std::set<std::string>{"panel.cfg.bak"};
        EXPECT_EQ(Listing(folder), files) << "no temporary is left";
    }
}

// A folder marked read-only is refused by its permission bits, which root
// is not held by; a folder the system refuses a user by other means (one
// of another owner, a read-only mount) cannot be made here without root.
TEST(ReplaceTextFile, RefusesAFileInAReadOnlyFolder) {
    const fs::path folder = EmptyFolder("read-only-folder");
    const fs::path path = folder / "panel.cfg";
    WriteFile(path, "ours\n");
    fs::permissions(folder, fs::perms(0555));
    const SaveOutcome outcome = ReplaceTextFile(path.string(), "ours\n", "edited\n");
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(outcome.kind, SaveOutcome::Kind::NotWritten);
    EXPECT_EQ(outcome.message, path.string() + " is not saved: its folder " + folder.string() +
                                   " is read-only; the file is as it was");
    EXPECT_EQ(ReadWhole(path), "ours\n");
    EXPECT_EQ(Listing(folder), std::set<std::string>{"panel.cfg"}) << "no backup, no temporary";
}

// The editor's round: read, edit, save, edit again; then another editor
// saves the file, and the next save is refused until the file is read again.
TEST(ReplaceTextFile, SavesAnEditedPanelUntilAnotherEditorSavesIt) {
    const fs::path folder = EmptyFolder("edited-panel");
    const fs::path path = folder / "panel.cfg";
    fs::copy_file(fs::path(EXAMPLE_PANEL_DIR) / "panel.cfg", path);
    const std::string original = ReadWhole(path);
    Result<PanelEdits> edits = PanelEdits::Read(original, path.string());
    ASSERT_TRUE(edits.ok()) << edits.message();
    const GaugeLineRef first{0, edits->panel().windows.at(0).gauges.at(0).key};

    ASSERT_TRUE(edits->Move(first, {3, 4}).ok());
    EXPECT_TRUE(edits->unsaved());
    const SaveOutcome saved = ReplaceTextFile(path.string(), edits->asRead(), edits->text());
    ASSERT_EQ(saved.kind, SaveOutcome::Kind::Saved) << saved.message;
    edits->Saved();
    EXPECT_FALSE(edits->unsaved());
    EXPECT_EQ(ReadWhole(path), edits->text());
    EXPECT_EQ(ReadWhole(folder / "panel.cfg.bak"), original);

    ASSERT_TRUE(edits->Undo().ok());
    const std::string theirs = ReadWhole(path) + "// another editor's line\r\n";
    WriteFile(path, theirs);
    EXPECT_NE(ReadWhole(path), edits->asRead());
    const SaveOutcome refused = ReplaceTextFile(path.string(), edits->asRead(), edits->text());
    EXPECT_EQ(refused.kind, SaveOutcome::Kind::ChangedOnDisk);
    EXPECT_EQ(ReadWhole(path), theirs);
    EXPECT_TRUE(edits->unsaved()) << "the undone move is still to be saved";
}

}  // namespace

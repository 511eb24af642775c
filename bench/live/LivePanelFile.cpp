/*
 * Reads a panel file, watches it on disk and saves the edits made to it. The watch compares two
 * stamps, one taken at the last read or save and one taken now. ReadAgain and MergeAgain renew the
 * stamp and hand back a result, which becomes the edited text only when the caller passes it to
 * Take. Saving gives the text as it was read along with the new one, so that a file changed by
 * somebody else can be told from the one read.
 */
#include "bench/live/LivePanelFile.h"

#include <filesystem>

#include "bench/panel/FileReplace.h"
#include "bench/panel/GaugesFolder.h"
#include "flight/text/TextFile.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// What changes when another editor saves the panel file or one of the
// window bitmaps it names: the name, size and time of each, or that it is
// missing.
std::string Stamp(const PanelFile& file) {
    const fs::path folder = fs::path(file.source).parent_path();
    std::vector<fs::path> paths{file.source};
    for (const PanelWindow& window : file.windows) {
        if (window.background.empty()) continue;
        // A bitmap that is not found is still listed, under the name the panel gives it, so that
        // its turning up later changes the stamp.
        paths.push_back(FindFileInAnyCase(folder, window.background).value_or(folder / window.background));
    }
    std::string stamp;
    for (const fs::path& path : paths) {
        std::error_code error;
        const auto size = fs::file_size(path, error);
        const auto time = fs::last_write_time(path, error).time_since_epoch().count();
        // A panel.cfg of 2048 bytes gives "panel.cfg:2048:" and its time, a deleted one
        // "panel.cfg:missing". Error codes are used, not exceptions, because a missing file is a
        // state to compare here.
        stamp += path.filename().string() + ":" + (error ? "missing" : std::to_string(size) + ":" + std::to_string(time)) + "\n";
    }
    return stamp;
}

Result<PanelEdits> Read(const std::string& path) {
    Result<std::string> text = flight::ReadTextFile(path);
    if (!text) return text.error();
    return PanelEdits::Read(std::move(*text), path);
}

}  // namespace

// The stamp is made from edits_, the member, as the parameter has been moved from; this needs
// edits_ declared before stamp_.
LivePanelFile::LivePanelFile(std::string path, PanelEdits edits)
    : path_(std::move(path)), edits_(std::move(edits)), stamp_(Stamp(edits_.panel())) {}

Result<LivePanelFile> LivePanelFile::Open(const std::string& path) {
    // Absolute: the live session works in the gauges folder.
    const std::string absolute = fs::absolute(path).string();
    Result<PanelEdits> edits = Read(absolute);
    if (!edits) return edits.error();
    return LivePanelFile(absolute, std::move(*edits));
}

bool LivePanelFile::ChangedOnDisk() const { return Stamp(edits_.panel()) != stamp_; }

Result<PanelEdits> LivePanelFile::ReadAgain() {
    // Stamped before reading: a save that lands during the read then differs from the stamp and is
    // noticed next time.
    stamp_ = Stamp(edits_.panel());
    return Read(path_);
}

Result<PanelMerge> LivePanelFile::MergeAgain() {
    stamp_ = Stamp(edits_.panel());
    Result<std::string> text = flight::ReadTextFile(path_);
    if (!text) return text.error();
    return edits_.Merge(std::move(*text));
}

void LivePanelFile::Take(PanelEdits edits) {
    edits_ = std::move(edits);
    // The new text may name other bitmaps, so the set of watched files changes with it.
    stamp_ = Stamp(edits_.panel());
    // A save between the read and now would otherwise pass for what was read.
    const Result<std::string> now = flight::ReadTextFile(path_);
    // A real stamp has at least the panel file's line, so an empty one matches nothing and
    // ChangedOnDisk answers true.
    if (!now || *now != edits_.asRead()) stamp_.clear();
}

Result<std::string> LivePanelFile::Save() {
    if (!edits_.unsaved()) return "nothing to save: " + path_ + " holds every edit";
    const SaveOutcome saved =
        ReplaceTextFile(path_, edits_.asRead(), edits_.text(), backedUp_ ? Backup::Keep : Backup::Write);
    if (saved.kind != SaveOutcome::Kind::Saved) return Error{saved.message};
    // Set only after a save that worked, so a failed first save leaves the backup still to be
    // written.
    backedUp_ = true;
    edits_.Saved();
    stamp_ = Stamp(edits_.panel());
    return saved.message;
}

std::string LivePanelFile::CopyPath(const std::string& name) const {
    // Joining with an absolute name drops the folder. With the panel in /p/a, "../b.cfg" becomes
    // /p/b.cfg and "/q/b.cfg" stays as it is.
    return (fs::path(path_).parent_path() / fs::path(name)).lexically_normal().string();
}

bool LivePanelFile::CopyOverwrites(const std::string& name) const {
    if (name.empty()) return false;
    const std::string path = CopyPath(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Compares the files themselves, so a link to the panel file, or another spelling of its path,
    // is recognised as the same.
    return fs::exists(status) && !fs::is_directory(status) && !fs::equivalent(path, path_, error);
}

Result<std::string> LivePanelFile::SaveCopy(const std::string& name, bool overwrite) const {
    if (name.empty()) return Error{"type the name of the copy"};
    const std::string path = CopyPath(name);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return Error{path + " is a folder: type a file name"};
    // Existence is tested first because equivalent needs a file that is there.
    if (fs::exists(status) && fs::equivalent(path, path_, error)) return Error{path + " is the panel file itself: Ctrl+S saves it"};
    SaveOutcome saved{SaveOutcome::Kind::Saved, ""};
    if (!fs::exists(status)) {
        saved = WriteNewTextFile(path, edits_.text());
    } else if (!overwrite) {
        return Error{path + " is there already"};
    } else {
        // The text there now is passed to the replacement as the one expected, as Save passes the
        // text it read.
        Result<std::string> before = flight::ReadTextFile(path);
        if (!before) return before.error();
        saved = ReplaceTextFile(path, *before, edits_.text(), Backup::Write);
    }
    if (saved.kind != SaveOutcome::Kind::Saved) return Error{saved.message};
    return saved.message + " as a copy; the window edits " + path_ + " still";
}

}  // namespace bench

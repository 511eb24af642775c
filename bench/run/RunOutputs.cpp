/*
 * Holds a run's outputs under temporary names beside their final ones until Commit renames them.
 * Create comes first: it makes the folder, locks it and prepares the folder for frames. Commit
 * moves the frames and then the single files; without a completed commit, the destructor discards
 * the temporaries that remain.
 */
#include "bench/run/RunOutputs.h"


#include <string>
#include <system_error>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

namespace {

// "preview.gif" is written as "preview.part-<process id>.gif": the writers
// may go by the extension, and runs side by side do not meet.
OutputPath InFolder(const fs::path& folder, const std::string& stem, const std::string& extension) {
    const std::string part = ".part-" + std::to_string(ProcessNumber());
    // In process 412, the empty extension of "frames" gives the folder "frames.part-412".
    return OutputPath{folder / (stem + extension), folder / (stem + part + extension)};
}

Status Failed(const fs::path& path, const std::error_code& error) { return Error{path.string() + ": " + error.message()}; }

// The files of a folder, listed before any of them is moved or removed.
std::vector<fs::path> FilesIn(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> files;
    // increment(error) reports a failed read through error, where ++ would throw.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        files.push_back(entry->path());
    }
    return files;
}

}  // namespace

RunOutputs::RunOutputs(const fs::path& into, bool withPreview, bool withFrames)
    : folder(into), frames(withFrames ? std::optional<OutputPath>(InFolder(into, "frames", "")) : std::nullopt),
      preview(withPreview ? std::optional<OutputPath>(InFolder(into, "preview", ".gif")) : std::nullopt),
      soundtrack(InFolder(into, "soundtrack", ".wav")), log(InFolder(into, "events", ".csv")),
      contactSheet(InFolder(into, "contact-sheet", ".png")), scenario(InFolder(into, "scenario", ".txt")) {}

RunOutputs::~RunOutputs() {
    if (!committed_) Discard();
}

std::vector<const OutputPath*> RunOutputs::Files() const {
    std::vector<const OutputPath*> files;
    if (preview) files.push_back(&*preview);
    // The frames are missing here because they are a folder, which Create, CommitFrames and
    // Discard handle by themselves.
    for (const OutputPath* file : {&soundtrack, &log, &contactSheet, &scenario}) files.push_back(file);
    return files;
}

Status RunOutputs::Create() {
    std::error_code error;
    // True only when the folder was not there before, which lets Discard remove it again; a folder
    // that existed stays.
    madeFolder_ = fs::create_directories(folder, error);
    if (error) return Failed(folder, error);
    std::string why;
    switch (folderLock_.Take(folder, why)) {
        case FolderLock::Outcome::Held: break;
        case FolderLock::Outcome::InUse:
            inUse_ = true;
            return Error{folder.string() + " is in use by another gaugebench run, whose outputs this run would "
                         "replace; give this run another --out, or wait until that run ends"};
        case FolderLock::Outcome::Failed: return Error{folder.string() + ": " + why};
    }
    if (!frames) return Ok();
    // An earlier process with the same number may have left this folder, and its pictures would be
    // committed with the new ones.
    fs::remove_all(frames->temporary, error);
    fs::create_directory(frames->temporary, error);
    if (error) return Failed(frames->temporary, error);
    return Ok();
}

Status RunOutputs::CommitFrames() const {
    if (!frames) return Ok();
    std::error_code error;
    // A folder left by an earlier run is no error.
    fs::create_directory(frames->final, error);
    if (error) return Failed(frames->final, error);
    std::error_code ignored;  // an earlier frame that stays is overwritten or left beside the new ones
    // Old pictures go first, because a shorter flight replaces only some of them: 60 old frames
    // and 40 new ones of matching names would leave 20 old ones mixed in. Files without the .png
    // extension stay.
    for (const fs::path& earlier : FilesIn(frames->final, ignored)) {
        if (earlier.extension() == ".png") fs::remove(earlier, ignored);
    }
    const std::vector<fs::path> written = FilesIn(frames->temporary, error);
    if (error) return Failed(frames->temporary, error);
    for (const fs::path& frame : written) {
        // Frames move one by one, as the final folder may already exist and hold other files.
        fs::rename(frame, frames->final / frame.filename(), error);
        if (error) return Failed(frames->final / frame.filename(), error);
    }
    fs::remove(frames->temporary, ignored);
    return Ok();
}

Status RunOutputs::Commit() {
    if (Status moved = CommitFrames(); !moved) return moved;
    std::error_code error;
    for (const OutputPath* file : Files()) {
        fs::rename(file->temporary, file->final, error);
        if (error) return Failed(file->final, error);
    }
    // Set only after the last rename. On an earlier return the destructor still removes the
    // temporaries not yet moved, while outputs already renamed stay.
    committed_ = true;
    return Ok();
}

// May run twice, once when a run is stopped and again from the destructor: removing a path that is
// already gone is no error.
void RunOutputs::Discard() {
    std::error_code ignored;  // what cannot be removed is left as it is
    if (frames) fs::remove_all(frames->temporary, ignored);
    for (const OutputPath* file : Files()) fs::remove(file->temporary, ignored);
    if (madeFolder_) fs::remove(folder, ignored);  // only when empty
}

}  // namespace bench

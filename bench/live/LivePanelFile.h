#pragma once
// The panel file that `gaugebench live --panel FILE` shows and edits: its
// text with the edits made here (PanelEdits, the one history), watched for
// another editor's save, and saved.
//
// The watch looks at the panel file and at the window bitmaps it names,
// and at nothing else of their folder: a log, a screenshot or a backup
// written beside them is no change of the panel. Another editor's save is
// merged with the edits made here (PanelMerge.h), and a reload is a merge
// with no edit of ours, so that the history of every line that stays goes
// on.
#include <string>

#include "base/Result.h"
#include "bench/panel/PanelEdits.h"

namespace bench {

class LivePanelFile {
public:
    // Reads the file at `path`, made absolute; fails as the reader does.
    static Result<LivePanelFile> Open(const std::string& path);

    const std::string& path() const { return path_; }
    PanelEdits& edits() { return edits_; }
    const PanelEdits& edits() const { return edits_; }
    // Edits made here that the file does not hold yet.
    bool unsaved() const { return edits_.unsaved(); }

    // Whether the file, or a window bitmap it names, changed on disk since
    // it was last read or saved here: another editor saved it.
    bool ChangedOnDisk() const;
    // The file as it is on disk now, read; the edits here stay until
    // Take. The file as it is now is no longer a change, whether it reads
    // or not: a file that does not read is read again only once it changes
    // again.
    Result<PanelEdits> ReadAgain();
    // The file as it is on disk now merged with the edits made here; as for
    // ReadAgain, the file as it is now is no longer a change.
    Result<PanelMerge> MergeAgain();
    // The text read again, or merged, becomes the one edited here. Where the
    // file changed again since it was read, the watch sees that change.
    void Take(PanelEdits edits);
    // Saves the edits into the file: only the edited numbers change. The
    // first save of the session keeps the file as it was beside it, as
    // `<file name>.bak`, and later saves leave that alone; a save with no
    // edit to save writes nothing. The message says what was done, or why
    // nothing was: the file changed on disk since it was read, or it cannot
    // be written. Our own save is no other editor's: it is no change on
    // disk.
    Result<std::string> Save();
    // Saves the text with the edits as a copy named `name`, a plain path,
    // relative names in the panel file's folder; the window goes on editing
    // the panel file, whose edits stay unsaved. A file of that name is
    // overwritten only when `overwrite` says so, and kept beside it as
    // `<name>.bak`. The message says where it saved, or why it did not.
    Result<std::string> SaveCopy(const std::string& name, bool overwrite) const;
    // Where SaveCopy saves `name`, and whether a file other than the panel
    // file and a folder is there.
    std::string CopyPath(const std::string& name) const;
    bool CopyOverwrites(const std::string& name) const;

private:
    LivePanelFile(std::string path, PanelEdits edits);

    std::string path_;
    PanelEdits edits_;
    std::string stamp_;  // the file and its window bitmaps as last read or saved: names, sizes, times
    bool backedUp_ = false;  // this session saved once, and the backup holds the file as it was before
};

}  // namespace bench

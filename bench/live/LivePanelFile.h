#pragma once
// The panel file that `gaugebench live --panel FILE` shows and edits: its
// text with the edits made here (PanelEdits, the one history), watched for
// another editor's save, and saved.
//
// The watch looks at the panel file and at the window bitmaps it names,
// and at nothing else of their folder: a log, a screenshot or a backup
// written beside them is no change of the panel.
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
    // The text read again becomes the one edited here; the edits made here
    // and their history go.
    void Take(PanelEdits edits);
    // Saves the edits into the file: only the edited numbers change. The
    // first save of the session keeps the file as it was beside it, as
    // `<file name>.bak`, and later saves leave that alone; a save with no
    // edit to save writes nothing. The message says what was done, or why
    // nothing was: the file changed on disk since it was read, or it cannot
    // be written. Our own save is no other editor's: it is no change on
    // disk.
    Result<std::string> Save();

private:
    LivePanelFile(std::string path, PanelEdits edits);

    std::string path_;
    PanelEdits edits_;
    std::string stamp_;  // the file and its window bitmaps as last read or saved: names, sizes, times
    bool backedUp_ = false;  // this session saved once, and the backup holds the file as it was before
};

}  // namespace bench

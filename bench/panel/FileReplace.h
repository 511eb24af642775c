#pragma once
// A text file that was read, replaced by a new text at once, so that no
// failure leaves it cut off or lost: the new text is written beside it under
// a temporary name, flushed to the disk and renamed over it, with the file's
// permissions (and, when the bench runs as root, its owner). The version it
// replaces can stay beside it as `<file name>.bak`, written the same way
// first; an editor that saves again keeps the backup of its first save.
// A file that another editor changed since it was read is not replaced; nor
// is a read-only one, or one in a read-only folder (even for root, who
// could). When the file cannot be written, the file as it was stays and the
// message says why.
#include <functional>
#include <string>

namespace bench {

// How a save ended. `message` names the file and says what was done or why
// nothing was.
struct SaveOutcome {
    enum class Kind {
        Saved,
        ChangedOnDisk,  // the file is not what was read: the caller offers to reload it
        NotWritten,     // read-only, no room, no right to the folder: the file is as it was
    };
    Kind kind;
    std::string message;
};

// Puts all of `bytes` into the open file `fd`: 0, or the errno of the
// failure. The save takes another in tests, to fail as a full disk does.
using WriteBytes = std::function<int(int fd, const std::string& bytes)>;
int WriteAll(int fd, const std::string& bytes);

// Whether a save writes the version it replaces as the backup, or leaves
// the backup as it is.
enum class Backup { Write, Keep };

// Replaces the file at `path`, whose bytes were `asRead` when it was read,
// by `text`; through a symbolic link, the file it names.
SaveOutcome ReplaceTextFile(const std::string& path, const std::string& asRead, const std::string& text,
                            Backup backup = Backup::Write, const WriteBytes& write = WriteAll);

// Writes `text` into a new file at `path`, made as any new file is (the
// user's file mode mask applies); a file there already, or one made there
// while this writes, is left alone, and a write that fails takes back what
// it made.
SaveOutcome WriteNewTextFile(const std::string& path, const std::string& text, const WriteBytes& write = WriteAll);

}  // namespace bench

#pragma once
// Where a run's outputs go. Each output is written under a temporary name
// beside its final one and takes its final name only once the whole run is
// written: a run that fails or is stopped leaves no cut-off file under a
// final name, and the outputs of an earlier run in the folder stay as they
// were.
#include <filesystem>
#include <optional>
#include <vector>

#include "base/Result.h"
#include "bench/run/FolderLock.h"

namespace bench {

struct OutputPath {
    std::filesystem::path final;
    std::filesystem::path temporary;  // what the writer is given
};

class RunOutputs {
public:
    // Names the outputs in the folder; writes nothing yet. Without a preview
    // the run writes no preview.gif, without frames no frames/ folder.
    RunOutputs(const std::filesystem::path& into, bool withPreview, bool withFrames);
    // Removes the temporaries of a run that did not commit.
    ~RunOutputs();
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;

    // Creates the folder and takes it for this run, then, with frames,
    // creates the temporary folder they go into. A folder another run holds
    // is refused, and inUse() tells it from other faults. The hold is a
    // lock on the folder, which ends with this object or with the process,
    // however it ends: a killed run leaves nothing that blocks the next.
    Status Create();
    bool inUse() const { return inUse_; }
    // Gives every output its final name. The frames replace the PNG files of
    // an earlier run in frames/; other files there stay.
    Status Commit();
    // Removes every temporary, and the folder when Create made it and it is
    // left empty.
    void Discard();
    bool committed() const { return committed_; }

    const std::filesystem::path folder;
    const std::optional<OutputPath> frames;  // a folder of PNG files
    const std::optional<OutputPath> preview;
    const OutputPath soundtrack;
    const OutputPath log;
    const OutputPath contactSheet;
    const OutputPath scenario;

private:
    // Every file output, in the order they are committed.
    std::vector<const OutputPath*> Files() const;
    Status CommitFrames() const;

    bool madeFolder_ = false;
    bool committed_ = false;
    bool inUse_ = false;
    FolderLock folderLock_;
};

}  // namespace bench

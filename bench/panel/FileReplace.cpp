/*
 * Saves text so that each check comes before the step it protects. ReplaceTextFile finds the real
 * file, compares its present bytes with those read earlier, asks whether it may be replaced,
 * writes the backup if wanted and replaces the file last, returning at the first failure.
 * WriteNewTextFile leaves the creation to WriteNewFile and turns its error number into an outcome.
 */
#include "bench/panel/FileReplace.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/Result.h"
#include "bench/panel/FileSave.h"
#include "flight/text/TextFile.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

SaveOutcome NotWritten(const std::string& path, const std::string& why) {
    return SaveOutcome{SaveOutcome::Kind::NotWritten, path + " is not saved: " + why + "; the file is as it was"};
}

}  // namespace

int WriteAll(int fd, const std::string& bytes) {
    for (size_t written = 0; written < bytes.size();) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped; a
        // call interrupted by a signal is simply repeated.
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        written += static_cast<size_t>(count);
    }
    return 0;
}

SaveOutcome ReplaceTextFile(const std::string& path, const std::string& asRead, const std::string& text,
                            Backup backup, const WriteBytes& write) {
    std::error_code error;
    // Resolving links first makes the rename replace the file itself and not the link, and puts
    // the backup beside that file.
    const fs::path file = fs::canonical(path, error);
    if (error || !fs::exists(file, error)) {
        return SaveOutcome{SaveOutcome::Kind::ChangedOnDisk,
                           path + " is no longer on disk; it is not saved, so that whoever removed it finds it as they left it"};
    }
    Result<std::string> now = flight::ReadTextFile(file.string());
    if (!now) return NotWritten(path, "it cannot be read to see that it is still the file read: " + now.message());
    // Contents are compared, not times, so a file saved again with the same bytes still counts as
    // unchanged.
    if (*now != asRead) {
        return SaveOutcome{SaveOutcome::Kind::ChangedOnDisk,
                           path + " changed on disk since it was read (did another editor save it?); it is not saved over, "
                                  "so that neither version is lost"};
    }
    if (const std::string why = WhyNotReplaceable(file); !why.empty()) return NotWritten(path, why);
    fs::path backupPath = file;
    backupPath += ".bak";
    if (backup == Backup::Write) {
        // asRead has just been found equal to the file, so it serves as the backup's text. A
        // failed backup ends the save while the file is untouched.
        if (Status saved = WriteBeside(backupPath, file, asRead, write); !saved) return NotWritten(path, saved.message());
    }
    if (Status saved = WriteBeside(file, file, text, write); !saved) return NotWritten(path, saved.message());
    SyncFolder(file.parent_path());
    const std::string kept = backup == Backup::Write ? "the version before it is " + backupPath.filename().string()
                                                     : backupPath.filename().string() + " is left as it was";
    return SaveOutcome{SaveOutcome::Kind::Saved, "saved " + path + " (" + kept + ")"};
}

SaveOutcome WriteNewTextFile(const std::string& path, const std::string& text, const WriteBytes& write) {
    const int error = WriteNewFile(path, text, write);
    // Learned from the attempt to create the file, not from a look beforehand, so a file that
    // appears in between is noticed as well.
    if (error == EEXIST) return SaveOutcome{SaveOutcome::Kind::ChangedOnDisk, path + " is there already; it is left alone"};
    if (error != 0) return SaveOutcome{SaveOutcome::Kind::NotWritten, path + " is not saved: " + std::strerror(error)};
    SyncFolder(fs::path(path).parent_path());
    return SaveOutcome{SaveOutcome::Kind::Saved, "saved " + path};
}

}  // namespace bench

#include "bench/panel/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/Result.h"
#include "flight/text/TextFile.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// What the replaced file's copies keep of it.
struct Keep {
    mode_t permissions;
    uid_t owner;
    gid_t group;
};

bool Writable(const struct stat& status) { return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

std::string Reason(int error) { return std::strerror(error); }

// `bytes` in a new file beside `final`, flushed, then renamed over it; on
// any failure the temporary goes and `final` is as it was.
Status WriteBeside(const fs::path& final, const std::string& bytes, const Keep& keep, const WriteBytes& write) {
    std::string temporary = (final.parent_path() / ("." + final.filename().string() + ".saving-XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return Error{"cannot create a file in " + final.parent_path().string() + ": " + Reason(errno)};
    int error = 0;
    if (fchmod(fd, keep.permissions) != 0) error = errno;
    // Only root may give a file away; a file saved by its owner keeps them anyway.
    if (error == 0 && geteuid() == 0 && fchown(fd, keep.owner, keep.group) != 0) error = errno;
    if (error == 0) error = write(fd, bytes);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), final.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return Error{"writing " + final.filename().string() + " failed: " + Reason(error)};
    }
    return Ok();
}

// The rename is on the disk once the folder is.
void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

SaveOutcome NotWritten(const std::string& path, const std::string& why) {
    return SaveOutcome{SaveOutcome::Kind::NotWritten, path + " is not saved: " + why + "; the file is as it was"};
}

}  // namespace

int WriteAll(int fd, const std::string& bytes) {
    for (size_t written = 0; written < bytes.size();) {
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
    const fs::path file = fs::canonical(path, error);
    struct stat status {};
    if (error || stat(file.c_str(), &status) != 0) {
        return SaveOutcome{SaveOutcome::Kind::ChangedOnDisk,
                           path + " is no longer on disk; it is not saved, so that whoever removed it finds it as they left it"};
    }
    Result<std::string> now = flight::ReadTextFile(file.string());
    if (!now) return NotWritten(path, "it cannot be read to see that it is still the file read: " + now.message());
    if (*now != asRead) {
        return SaveOutcome{SaveOutcome::Kind::ChangedOnDisk,
                           path + " changed on disk since it was read (did another editor save it?); it is not saved over, "
                                  "so that neither version is lost"};
    }
    // Root may write anywhere, and a rename replaces a read-only file in a
    // writable folder: a file or folder marked read-only is left alone all
    // the same.
    if (!Writable(status)) return NotWritten(path, "it is read-only");
    if (access(file.c_str(), W_OK) != 0) return NotWritten(path, "this user may not write it");
    struct stat folder {};
    if (stat(file.parent_path().c_str(), &folder) == 0 && !Writable(folder)) {
        return NotWritten(path, "its folder " + file.parent_path().string() + " is read-only");
    }
    const Keep keep{static_cast<mode_t>(status.st_mode & 07777), status.st_uid, status.st_gid};
    fs::path backupPath = file;
    backupPath += ".bak";
    if (backup == Backup::Write) {
        if (Status saved = WriteBeside(backupPath, asRead, keep, write); !saved) return NotWritten(path, saved.message());
    }
    if (Status saved = WriteBeside(file, text, keep, write); !saved) return NotWritten(path, saved.message());
    SyncFolder(file.parent_path());
    const std::string kept = backup == Backup::Write ? "the version before it is " + backupPath.filename().string()
                                                     : backupPath.filename().string() + " is left as it was";
    return SaveOutcome{SaveOutcome::Kind::Saved, "saved " + path + " (" + kept + ")"};
}

SaveOutcome WriteNewTextFile(const std::string& path, const std::string& text, const WriteBytes& write) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST) return SaveOutcome{SaveOutcome::Kind::ChangedOnDisk, path + " is there already; it is left alone"};
        return SaveOutcome{SaveOutcome::Kind::NotWritten, path + " is not saved: " + Reason(error)};
    }
    int error = write(fd, text);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        unlink(path.c_str());
        return SaveOutcome{SaveOutcome::Kind::NotWritten, path + " is not saved: " + Reason(error)};
    }
    SyncFolder(fs::path(path).parent_path());
    return SaveOutcome{SaveOutcome::Kind::Saved, "saved " + path};
}

}  // namespace bench

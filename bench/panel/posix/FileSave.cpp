#include "bench/panel/FileSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bench {

namespace fs = std::filesystem;

namespace {

bool Writable(const struct stat& status) { return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

std::string WhyNotReplaceable(const fs::path& file) {
    // Root may write anywhere, and a rename replaces a read-only file in a
    // writable folder: a file or folder marked read-only is left alone all
    // the same.
    struct stat status {};
    if (stat(file.c_str(), &status) == 0 && !Writable(status)) return "it is read-only";
    if (access(file.c_str(), W_OK) != 0) return "this user may not write it";
    struct stat folder {};
    if (stat(file.parent_path().c_str(), &folder) == 0 && !Writable(folder)) {
        return "its folder " + file.parent_path().string() + " is read-only";
    }
    return "";
}

Status WriteBeside(const fs::path& final, const fs::path& like, const std::string& bytes, const WriteBytes& write) {
    struct stat keep {};
    if (stat(like.c_str(), &keep) != 0) return Error{"cannot read " + like.string() + ": " + Reason(errno)};
    std::string temporary = (final.parent_path() / ("." + final.filename().string() + ".saving-XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return Error{"cannot create a file in " + final.parent_path().string() + ": " + Reason(errno)};
    int error = 0;
    if (fchmod(fd, keep.st_mode & 07777) != 0) error = errno;
    // Only root may give a file away; a file saved by its owner keeps them anyway.
    if (error == 0 && geteuid() == 0 && fchown(fd, keep.st_uid, keep.st_gid) != 0) error = errno;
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

int WriteNewFile(const fs::path& path, const std::string& bytes, const WriteBytes& write) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = write(fd, bytes);
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) unlink(path.c_str());
    return error;
}

// The rename is on the disk once the folder is.
void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace bench

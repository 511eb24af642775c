/*
 * Saves bytes by writing them to a temporary file in the target's folder, and renames it over the
 * target only once writing, flushing and closing have all worked, so a failure before that leaves
 * the old file as it was. A second path creates a file that must not exist yet and removes it
 * again if writing fails. The caller's write function returns 0 or an errno value, and the first
 * failure is the one reported.
 */
#include "bench/panel/FileSave.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace bench {

namespace fs = std::filesystem;

namespace {

bool ReadOnly(const fs::path& path) {
    const DWORD attributes = GetFileAttributesA(path.string().c_str());
    // A file that cannot be queried, such as one that does not exist, counts as not read-only; its
    // attributes value has all bits set and would otherwise pass the bit test.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::string SystemReason(DWORD error) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
    // The text is never empty, since WriteBeside takes an empty reason as success.
    return reason.empty() ? "error " + std::to_string(error) : reason;
}

}  // namespace

std::string WhyNotReplaceable(const fs::path& file) {
    // A folder's read-only mark means nothing to Windows' files: only the file's is asked.
    if (ReadOnly(file)) return "it is read-only";
    if (_access(file.string().c_str(), 2) != 0) return "this user may not write it";
    return "";
}

Status WriteBeside(const fs::path& final, const fs::path&, const std::string& bytes, const WriteBytes& write) {
    // A new file takes the folder's permissions, as a save by any Windows editor does.
    const std::string stem = (final.parent_path() / ("." + final.filename().string() + ".saving-")).string() +
                             std::to_string(GetCurrentProcessId()) + "-";
    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = stem + std::to_string(attempt);
        fd = _open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        // Only a name already taken is worth another number; other errors end the search at once.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        return Error{"cannot create a file in " + final.parent_path().string() + ": " + std::strerror(errno)};
    }
    int error = write(fd, bytes);
    if (error == 0 && _commit(fd) != 0) error = errno;
    // Closed even after a failure, so that the file can be deleted below, and an earlier error is
    // kept.
    if (_close(fd) != 0 && error == 0) error = errno;
    std::string reason = error != 0 ? std::strerror(error) : "";
    if (error == 0 && !MoveFileExA(temporary.c_str(), final.string().c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        reason = SystemReason(GetLastError());
    }
    if (!reason.empty()) {
        DeleteFileA(temporary.c_str());
        return Error{"writing " + final.filename().string() + " failed: " + reason};
    }
    return Ok();
}

int WriteNewFile(const fs::path& path, const std::string& bytes, const WriteBytes& write) {
    const int fd = _open(path.string().c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    int error = write(fd, bytes);
    if (error == 0 && _commit(fd) != 0) error = errno;
    if (_close(fd) != 0 && error == 0) error = errno;
    // Only a file this call created gets here, as _O_EXCL refuses an existing one, so nothing
    // older is deleted.
    if (error != 0) _unlink(path.string().c_str());
    return error;
}

// MoveFileEx's write-through has put the rename on the disk already.
void SyncFolder(const fs::path&) {}

}  // namespace bench

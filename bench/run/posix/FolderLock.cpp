/*
 * Holds a folder by taking an exclusive flock on a descriptor opened on the folder itself. That
 * descriptor stays in handle_ as the hold, until the destructor closes it.
 */
#include "bench/run/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bench {

FolderLock::~FolderLock() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

FolderLock::Outcome FolderLock::Take(const std::filesystem::path& folder, std::string& why) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return Outcome::Failed;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for its
    // holder.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        close(descriptor);
        if (error == EWOULDBLOCK) return Outcome::InUse;
        why = std::string("cannot lock the folder: ") + std::strerror(error);
        return Outcome::Failed;
    }
    handle_ = descriptor;
    return Outcome::Held;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

}  // namespace bench

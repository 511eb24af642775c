// Files for reading over POSIX descriptors. Gauges give Windows paths
// (".\Sound\x.wav"); backslashes become slashes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Platform.h"

namespace platform {
namespace {
int Descriptor(FileHandle file) { return static_cast<int>(reinterpret_cast<intptr_t>(file)) - 1; }
// Adding one keeps descriptor 0, which open may return, apart from the null handle that means
// failure: 0 travels as 1, and Descriptor takes the one off again.
FileHandle Handle(int fd) { return reinterpret_cast<FileHandle>(static_cast<intptr_t>(fd) + 1); }
}  // namespace

FileHandle OpenFileForReading(const char* path) {
    if (path == nullptr) return nullptr;
    std::string local(path);
    for (char& c : local) {
        if (c == '\\') c = '/';
    }
    const int fd = open(local.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // As on Windows, a directory or a device is not a file to read.
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    return Handle(fd);
}

// Zero stands for a null handle or a failed fstat as well as for an empty file, so a caller cannot
// tell these apart.
uint64_t FileSizeBytes(FileHandle file) {
    struct stat status {};
    if (file == nullptr || fstat(Descriptor(file), &status) != 0 || status.st_size < 0) return 0;
    return static_cast<uint64_t>(status.st_size);
}

// Repeats pread until the request is filled or the file ends, so a short count means the end was
// reached: 100 bytes asked at offset 80 of a 100-byte file give 20. An error returns -1 even after
// some bytes have arrived.
int64_t ReadFileAt(FileHandle file, uint64_t offset, void* destination, size_t bytes) {
    if (file == nullptr) return -1;
    auto* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < bytes) {
        const ssize_t got = pread(Descriptor(file), out + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            // A signal came before any byte was read; done is unchanged, so the same range is
            // asked for again.
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

void CloseFile(FileHandle file) {
    if (file != nullptr) close(Descriptor(file));
}

}  // namespace platform
